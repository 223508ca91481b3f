/* The companion library's exported interface: five functions with C linkage, loaded by name. */
#ifndef MERVIC_H
#define MERVIC_H

#include <assert.h>
#include <stddef.h>
#include <stdint.h>

#define MERVIC_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

/* One channel's bit field and scaling, passed by reference. Its byte layout crosses the library
   boundary, so it is fixed: 80 bytes, little-endian, no gaps. */
typedef struct MakeValue_Param {
    int32_t Data_MAX;    /* highest index of Data that may be read (the program passes 7) */
    int32_t DLC;         /* frame data length, 1 .. 8 */
    int32_t StartByte;   /* byte holding the field's first bit, 1 .. 8 (1 = first data byte) */
    int32_t StartBit;    /* first bit inside StartByte, 1 .. 8, 1 = most significant */
    int32_t DataLength;  /* field length in bits, 1 .. 64; lowered in place when the frame is shorter */
    int32_t Conversion;  /* 0 none, 1 sign bit and magnitude, 2 two's complement */
    int32_t round_On;    /* 1 = round the result */
    int32_t round_value; /* rounding digit d: the result keeps d - 1 decimals */
    double multiply;     /* factor */
    double addition;     /* offset added after the factor */
    int32_t Data[8];     /* the frame's data bytes, each 0 .. 255 */
} MakeValue_Param;

static_assert(sizeof(MakeValue_Param) == 80, "MakeValue_Param is 80 bytes");
static_assert(offsetof(MakeValue_Param, Data_MAX) == 0, "Data_MAX at 0");
static_assert(offsetof(MakeValue_Param, DLC) == 4, "DLC at 4");
static_assert(offsetof(MakeValue_Param, StartByte) == 8, "StartByte at 8");
static_assert(offsetof(MakeValue_Param, StartBit) == 12, "StartBit at 12");
static_assert(offsetof(MakeValue_Param, DataLength) == 16, "DataLength at 16");
static_assert(offsetof(MakeValue_Param, Conversion) == 20, "Conversion at 20");
static_assert(offsetof(MakeValue_Param, round_On) == 24, "round_On at 24");
static_assert(offsetof(MakeValue_Param, round_value) == 28, "round_value at 28");
static_assert(offsetof(MakeValue_Param, multiply) == 32, "multiply at 32");
static_assert(offsetof(MakeValue_Param, addition) == 40, "addition at 40");
static_assert(offsetof(MakeValue_Param, Data) == 48, "Data at 48");

/* Copies "Ver1.21" and its terminating zero (exactly 8 bytes) to buffer; answers 0.0. */
MERVIC_EXPORT double qv_Version(char* buffer);

/* Fades a 0x00BBGGRR colour by numerator / denominator; each component is scaled in place and
   rounded half away from zero. A denominator of 0 gives 0; the sum saturates to 32 bits. */
MERVIC_EXPORT int32_t ColorAttenuation(int32_t color, int32_t numerator, int32_t denominator);

/* Monotonic whole milliseconds since boot (never wraps, always > 0); each call also requests a
   1 ms timer resolution, never withdrawn. */
MERVIC_EXPORT double qx_timeGetTime(void);

/* Cuts the field out of the data bytes, applies the sign mode, scales and optionally rounds it.
   Answers 0.0 and leaves the record alone when it is invalid; may lower DataLength. */
MERVIC_EXPORT double MakeValue(MakeValue_Param* param);

/* Running average cut to three decimals; count includes value. A count of 0 or less answers
   previous. The last argument is not used. */
MERVIC_EXPORT double qv_Average(double previous, double value, int32_t count, int32_t unused);

#ifdef __cplusplus
}
#endif

#endif
