#pragma once
// The settings and each vendor's constants and device list, under the names every window uses.
// The start-up window owns the one set of the run (SharedObjects); every monitor window points at
// that set (SharedPointers).
class CANUSB;
class CAN_DB;
class CAN_DB_Interface;
class CAN_DB_Kvaser;
class ELM327_Info;
class InterfaceCAN;
class KvaserCAN;

template <template <class> class Hold>
struct SharedSet {
    Hold<ELM327_Info> device{};
    Hold<CANUSB> CAN_u{};
    Hold<CAN_DB> CAN_d{};
    Hold<InterfaceCAN> IfCan_u{};
    Hold<CAN_DB_Interface> IfCan_d{};
    Hold<KvaserCAN> kvCan_u{};
    Hold<CAN_DB_Kvaser> kvCan_d{};
};

template <class T>
using Owned = T;
template <class T>
using Pointer = T*;

// The settings need the program folder: SharedObjects{ELM327_Info(folder)}.
using SharedObjects = SharedSet<Owned>;
using SharedPointers = SharedSet<Pointer>;

SharedPointers PointersTo(SharedObjects& objects);
