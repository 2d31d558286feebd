#pragma once

namespace mediacore {

// Once per process, before the first engine call does any work: FFmpeg's
// messages go to the "brisvale.engine" log category (EngineLogging.h).
void setUpEngine();

}  // namespace mediacore
