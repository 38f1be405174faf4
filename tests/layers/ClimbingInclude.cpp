// A file that climbs out of its folder to reach another layer: the include
// check must refuse it, although the path would resolve.
#include "../../formats/common/TextPrimitives.h"
