/*
 * Searches by trial for a smaller script. Each pass builds a candidate, has stillFails run it and
 * keeps it only if it fails again, so the script in hand is the one passed in or one seen to fail.
 * The passes share one budget of tries, and shrink repeats them until a round gains nothing or the
 * budget is spent.
 */
#include "MonkeyShrinker.h"

#include <algorithm>

bool MonkeyShrinker::stillFails(const std::vector<MonkeyEvent>& script) {
    // With the budget spent, a candidate counts as passing without being run, so the callers keep
    // the script they have.
    if (triesLeft_ <= 0)
        return false;
    --triesLeft_;
    ++tries_;
    return fails_(script);
}

bool MonkeyShrinker::removeChunks(std::vector<MonkeyEvent>& script) {
    // Delta debugging: drop one of n chunks while the rest still fails; finer chunks when none can go.
    bool removed = false;
    std::size_t chunks = 2;
    while (script.size() > 1) {
        const std::size_t body = script.size() - 1;
        chunks = std::min(chunks, body);
        // Rounded up, so the last chunk may be shorter: 10 events after the first in 4 chunks give
        // size 3 and starts at 1, 4, 7 and 10.
        const std::size_t size = (body + chunks - 1) / chunks;
        bool cut = false;
        for (std::size_t start = 1; start < script.size(); start += size) {
            std::vector<MonkeyEvent> rest(script.begin(), script.begin() + std::ptrdiff_t(start));
            rest.insert(rest.end(), script.begin() + std::ptrdiff_t(std::min(start + size, script.size())),
                        script.end());
            if (stillFails(rest)) {
                script = std::move(rest);
                cut = removed = true;
                break;
            }
        }
        // One chunk fewer keeps the size about the same for what is left. No cut at size 1 means
        // that no single event can go.
        if (cut)
            chunks = std::max<std::size_t>(chunks - 1, 2);
        else if (size == 1 || triesLeft_ <= 0)
            break;
        else
            chunks *= 2;
    }
    return removed;
}

bool MonkeyShrinker::shortenWaits(std::vector<MonkeyEvent>& script) {
    bool shortened = false;
    for (MonkeyEvent& e : script) {
        int* ms = e.kind == MonkeyEvent::Wait || e.kind == MonkeyEvent::Answer ? &e.ms : nullptr;
        if (!ms || *ms == 0)
            continue;
        // A wait of 800 that cannot be 0 becomes 400 now and may become 200 next round.
        for (int shorter : {0, *ms / 2}) {
            const int was = *ms;
            *ms = shorter;
            if (shorter != was && stillFails(script)) {
                shortened = true;
                break;
            }
            *ms = was;
        }
    }
    return shortened;
}

bool MonkeyShrinker::joinWaits(std::vector<MonkeyEvent>& script) {
    // Waits one after another read better as one, and take the same time.
    std::vector<MonkeyEvent> joined;
    for (const MonkeyEvent& e : script)
        if (e.kind == MonkeyEvent::Wait && !joined.empty() && joined.back().kind == MonkeyEvent::Wait)
            joined.back().ms += e.ms;
        else
            joined.push_back(e);
    // All the joins stand or fall as one candidate; with nothing to join, no try is spent.
    if (joined.size() == script.size() || !stillFails(joined))
        return false;
    script = std::move(joined);
    return true;
}

std::vector<MonkeyEvent> MonkeyShrinker::shrink(std::vector<MonkeyEvent> script) {
    while (triesLeft_ > 0) {
        // All three each round, in this order, whatever the ones before found.
        const bool joined = joinWaits(script);
        const bool removed = removeChunks(script);
        const bool shortened = shortenWaits(script);
        if (!joined && !removed && !shortened)
            break;
    }
    return script;
}
