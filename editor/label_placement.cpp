#include "editor/label_placement.h"

// Does nothing yet: the texts keep the places their entry gave them until
// label placement comes with rotation.
void PlaceDeviceLabels(ObjList*) {}
