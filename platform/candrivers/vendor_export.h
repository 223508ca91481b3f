#pragma once

// The vendor functions are the only symbols a driver library exports.
#define CANDRV_EXPORT extern "C" __attribute__((visibility("default")))
