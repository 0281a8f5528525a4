// Anchors the program's own compiled-in resources in this static library.
#include <QtCore/qglobal.h>

int OrvalenOwnResourcesAnchor() { return 0; }
