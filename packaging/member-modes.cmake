# Run by CPack after it has packed: the modes of the package's three members (debian-binary, control
# and data) are 0644 in the ar archive, as dpkg-deb writes them; CPack takes them from its own files,
# which the umask trims, so the same tree would give other bytes under another umask. The header of a
# member is 60 bytes, its mode the 8 at 40, its size the 10 at 48; a member's data is padded to even.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    file(SIZE "${deb}" total)
    set(offset 8)
    while(offset LESS total)
        file(READ "${deb}" size OFFSET ${offset} LIMIT 60)
        string(SUBSTRING "${size}" 48 10 size)
        string(STRIP "${size}" size)
        math(EXPR mode_at "${offset} + 40")
        execute_process(COMMAND printf "100644  "
                        COMMAND dd "of=${deb}" bs=1 seek=${mode_at} conv=notrunc status=none
                        COMMAND_ERROR_IS_FATAL ANY)
        math(EXPR offset "${offset} + 60 + ${size} + ${size} % 2")
    endwhile()
endforeach()
