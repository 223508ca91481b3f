/*
 * Builds the pointer view of an owned set, each SharedPointers field pointing at the same-named
 * field of objects.
 */
#include "can/shared_objects.h"

#include "can/canusb.h"
#include "can/device_lists.h"
#include "can/interface_can.h"
#include "can/kvaser_can.h"
#include "settings/elm327_info.h"

SharedPointers PointersTo(SharedObjects& objects) {
    return {&objects.device,  &objects.CAN_u,   &objects.CAN_d,  &objects.IfCan_u,
            &objects.IfCan_d, &objects.kvCan_u, &objects.kvCan_d};
}
