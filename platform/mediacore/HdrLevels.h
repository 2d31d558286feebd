#pragma once
// The light levels an HDR input was mastered for, wanted before its first
// picture is decoded: the encoder that keeps them writes them in its header.
#include "media/PictureColour.h"

#include <string>

namespace mediacore {

// Those the container of `stream` gives, else those of the first picture of
// the file at `path`, read on an input of its own (the job's input stays
// where it is). Empty when neither says.
media::HdrLevels readHdrLevels(const std::string& path, const AVStream* stream);

}  // namespace mediacore
