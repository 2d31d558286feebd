#pragma once

namespace mediacore {

// Once per process, before the first engine call does any work: FFmpeg's
// messages are kept to warnings and errors (encoders report their statistics
// at the informational level, which would flood the app's log).
void setUpEngine();

}  // namespace mediacore
