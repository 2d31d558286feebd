// Construction and the destruction log lines of the data classes.
#include "model/FileData.h"
#include "model/SimpleData.h"
#include "model/SubtitleParam.h"
#include "model/WaterParam.h"

#include <QtDebug>

FileData::~FileData() { qDebug("%s", "-[FileData dealloc]"); }
WaterParam::~WaterParam() { qDebug("%s", "-[WaterParam dealloc]"); }
SubtitleParam::~SubtitleParam() { qDebug("%s", "-[SubtitleParam dealloc]"); }

SimpleData::SimpleData() = default;

SimpleData::~SimpleData() { qDebug("%s", "-[SimpleData dealloc]"); }
