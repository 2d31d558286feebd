#pragma once
// Bounded waits for tests: events keep flowing (queued completions, timers,
// deferred deletes) while the test waits for something to become true.
#include <functional>

// Processes events until `done` answers true or `ms` pass; returns `done()`.
bool waitFor(const std::function<bool()>& done, int ms = 5000);
// Processes events for `ms`.
void settle(int ms);
