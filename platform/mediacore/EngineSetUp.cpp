#include "EngineSetUp.h"

extern "C" {
#include <libavutil/log.h>
}

#include <mutex>

namespace mediacore {

void setUpEngine()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (av_log_get_level() > AV_LOG_WARNING)
            av_log_set_level(AV_LOG_WARNING);
    });
}

}  // namespace mediacore
