#include "analog/analog_notices.h"

#include "analog/result_files.h"
#include "model/model_notices.h"

void InstallAnalogNotices() { ModelNotices.DeleteRawAndErrFiles = DeleteRawAndErrFiles; }
