/*
 * Describes the behaviour by its class name alone, without fields.
 */
#include "frontend/AttPermissionRequest.h"

const eng::ClassInfo& AttPermissionRequest::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<AttPermissionRequest>("AttPermissionRequest");
    return info;
}
