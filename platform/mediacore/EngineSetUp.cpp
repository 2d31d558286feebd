/*
 * Hooks FFmpeg's log up once per process, even under concurrent first calls.
 */
#include "EngineSetUp.h"

#include "EngineLogging.h"

#include <mutex>

namespace mediacore {

void setUpEngine()
{
    static std::once_flag once;
    std::call_once(once, [] { sendFfmpegLogToEngineCategory(); });
}

}  // namespace mediacore
