// Construction and the destruction log lines of the data classes.
#include "model/FileData.h"
#include "model/ModelLogging.h"
#include "model/SimpleData.h"
#include "model/SubtitleParam.h"
#include "model/WaterParam.h"

#include <QtDebug>

// Each destructor writes one debug line to lcModel, so an object's end shows in the log while that
// category is enabled.
FileData::~FileData() { qCDebug(lcModel, "%s", "-[FileData dealloc]"); }
WaterParam::~WaterParam() { qCDebug(lcModel, "%s", "-[WaterParam dealloc]"); }
SubtitleParam::~SubtitleParam() { qCDebug(lcModel, "%s", "-[SubtitleParam dealloc]"); }

// The default constructor is defined here, beside its destructor.
SimpleData::SimpleData() = default;

SimpleData::~SimpleData() { qCDebug(lcModel, "%s", "-[SimpleData dealloc]"); }
