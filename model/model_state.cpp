#include "model/model_state.h"

FILE* RefNumTable[kRefNumCount];
char RefNumNames[kRefNumCount][kRefNumNameSize];
int RefNumSetUp = -1;

int LastCaptionId = 0;
