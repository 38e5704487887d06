#pragma once

namespace platform {

// A message box's buttons and the answer it gives, with the values the run time gives them.
enum class BoxStyle { OkOnly = 0, YesNo = 4 };
enum class BoxAnswer { Ok = 1, Yes = 6, No = 7 };

} // namespace platform
