/*
 * Holds Kvaser CANlib constants as mutable int32_t members of one plain object. Single-bit
 * families, such as message, open, status and notification flags, combine with |, while event,
 * transceiver, error and channel-data codes are compared with ==. KvaserReader reads canOK,
 * canMSG_STD and canMSG_EXT through a reference to such an object, so changing a member changes
 * how records are classified.
 */
#pragma once
#include <cstdint>

// Kvaser CANlib's constants under the names of its published header. A fresh object holds
// them; Param_ALL_Clear sets them again.
class KvaserCAN {
public:
    // Negative codes from -1 to -9, held in int32_t, the type canSetBusParams takes for its
    // bitrate. Their order is not by rate: canBITRATE_83K follows canBITRATE_50K.
    int32_t canBITRATE_1M = -1;
    int32_t canBITRATE_500K = -2;
    int32_t canBITRATE_250K = -3;
    int32_t canBITRATE_125K = -4;
    int32_t canBITRATE_100K = -5;
    int32_t canBITRATE_62K = -6;
    int32_t canBITRATE_50K = -7;
    int32_t canBITRATE_83K = -8;
    int32_t canBITRATE_10K = -9;

    // Passed as canSetBusOutputControl's driver argument, which is uint32_t; these small
    // non-negative values convert unchanged.
    int32_t canDRIVER_NORMAL = 4;
    int32_t canDRIVER_SILENT = 1;
    int32_t canDRIVER_SELFRECEPTION = 8;
    int32_t canDRIVER_OFF = 0;

    // Not among the values Param_ALL_Clear sets: they stay 0.
    int32_t canMODE_CAN = 0;
    int32_t canMODE_CAN_FD = 0;
    int32_t canMODE_CAN_FD_NONISO = 0;

    int32_t canIOCTL_GET_DEVNAME_ASCII = 34;

    // canMSG_MASK covers the low byte, bits 1 to 128. ToFrame accepts a record only when its flags
    // equal exactly canMSG_STD or canMSG_EXT, so a frame that also has canMSG_RTR or canMSG_WAKEUP
    // set is passed over.
    int32_t canMSG_MASK = 255;
    int32_t canMSG_RTR = 1;
    int32_t canMSG_STD = 2;
    int32_t canMSG_EXT = 4;
    int32_t canMSG_WAKEUP = 8;
    // canFDMSG_MASK spans bits 16 to 23. canFDMSG_EDL and canFDMSG_FDF hold the same bit, so a
    // test for either one also matches the other.
    int32_t canFDMSG_MASK = 0xFF0000;
    int32_t canFDMSG_EDL = 0x10000;
    int32_t canFDMSG_FDF = 0x10000;
    int32_t canFDMSG_BRS = 0x20000;
    int32_t canFDMSG_ESI = 0x40000;

    // Single bits from 8 to 4096, combined with | into canOpenChannel's flags: canOPEN_EXCLUSIVE |
    // canOPEN_ACCEPT_VIRTUAL gives 40.
    int32_t canOPEN_EXCLUSIVE = 8;
    int32_t canOPEN_REQUIRE_EXTENDED = 16;
    int32_t canOPEN_ACCEPT_VIRTUAL = 32;
    int32_t canOPEN_OVERRIDE_EXCLUSIVE = 64;
    int32_t canOPEN_REQUIRE_INIT_ACCESS = 128;
    int32_t canOPEN_NO_INIT_ACCESS = 256;
    int32_t canOPEN_ACCEPT_LARGE_DLC = 512;
    int32_t canOPEN_CAN_FD = 1024;
    int32_t canOPEN_CAN_FD_NONISO = 2048;
    int32_t canOPEN_INTERNAL_L = 4096;

    // More message-flag bits, which share a flags word with the low byte. For that reason
    // ToFrame's exact comparison rejects, for example, canMSG_EXT | canMSG_TXACK (68).
    int32_t canMSG_NERR = 16;
    int32_t canMSG_ERROR_FRAME = 32;
    int32_t canMSG_TXACK = 64;
    int32_t canMSG_TXRQ = 128;
    int32_t canMSG_DELAY_MSG = 256;
    int32_t canMSG_SINGLE_SHOT = 0x1000000;
    int32_t canMSG_TXNACK = 0x2000000;
    int32_t canMSG_ABL = 0x4000000;

    // Status bits from 1 to 1024, one per condition, tested with &.
    int32_t canSTAT_ERROR_PASSIVE = 1;
    int32_t canSTAT_BUS_OFF = 2;
    int32_t canSTAT_ERROR_WARNING = 4;
    int32_t canSTAT_ERROR_ACTIVE = 8;
    int32_t canSTAT_TX_PENDING = 16;
    int32_t canSTAT_RX_PENDING = 32;
    int32_t canSTAT_RESERVED_1 = 64;
    int32_t canSTAT_TXERR = 128;
    int32_t canSTAT_RXERR = 256;
    int32_t canSTAT_HW_OVERRUN = 512;
    int32_t canSTAT_SW_OVERRUN = 1024;

    // Notification bits; canNOTIFY_NONE is the empty set.
    int32_t canNOTIFY_NONE = 0;
    int32_t canNOTIFY_RX = 1;
    int32_t canNOTIFY_TX = 2;
    int32_t canNOTIFY_ERROR = 4;
    int32_t canNOTIFY_STATUS = 8;
    int32_t canNOTIFY_ENVVAR = 16;
    int32_t canNOTIFY_BUSONOFF = 32;
    int32_t canNOTIFY_REMOVED = 64;

    // Event codes are the consecutive values 32000 to 32006; they are compared with == and are not
    // bits.
    int32_t canEVENT_RX = 32000;
    int32_t canEVENT_TX = 32001;
    int32_t canEVENT_ERROR = 32002;
    int32_t canEVENT_STATUS = 32003;
    int32_t canEVENT_ENVVAR = 32004;
    int32_t canEVENT_BUSONOFF = 32005;
    int32_t canEVENT_REMOVED = 32006;

    // The negative ones are 16-bit masks widened with their sign.
    int32_t canMSGERR_MASK = -256;
    // canMSGERR_OVERRUN is HW_OVERRUN | SW_OVERRUN (512 + 1024). canMSGERR_BIT is BIT0 | BIT1
    // (0xC000 as a 16-bit value), and canMSGERR_BUSERR covers STUFF through BIT1 (0xF800). As
    // 32-bit values the negative masks also cover every bit above 15, so a full flags word masked
    // with canMSGERR_MASK keeps canMSG_SINGLE_SHOT (0x1000000) as well.
    int32_t canMSGERR_HW_OVERRUN = 512;
    int32_t canMSGERR_SW_OVERRUN = 1024;
    int32_t canMSGERR_STUFF = 2048;
    int32_t canMSGERR_FORM = 4096;
    int32_t canMSGERR_CRC = 8192;
    int32_t canMSGERR_BIT0 = 16384;
    int32_t canMSGERR_BIT1 = -32768;
    int32_t canMSGERR_OVERRUN = 1536;
    int32_t canMSGERR_BIT = -16384;
    int32_t canMSGERR_BUSERR = -2048;

    // The line modes, and the transceiver families below them, are plain codes compared with ==.
    // Their sequences have gaps: there is no line mode 1 to 3 and no type 21 or 23.
    int32_t canTRANSCEIVER_LINEMODE_NA = 0;
    int32_t canTRANSCEIVER_LINEMODE_SWC_SLEEP = 4;
    int32_t canTRANSCEIVER_LINEMODE_SWC_NORMAL = 5;
    int32_t canTRANSCEIVER_LINEMODE_SWC_FAST = 6;
    int32_t canTRANSCEIVER_LINEMODE_SWC_WAKEUP = 7;
    int32_t canTRANSCEIVER_LINEMODE_SLEEP = 8;
    int32_t canTRANSCEIVER_LINEMODE_NORMAL = 9;
    int32_t canTRANSCEIVER_LINEMODE_STDBY = 10;
    int32_t canTRANSCEIVER_LINEMODE_TT_CAN_H = 11;
    int32_t canTRANSCEIVER_LINEMODE_TT_CAN_L = 12;
    int32_t canTRANSCEIVER_LINEMODE_OEM1 = 13;
    int32_t canTRANSCEIVER_LINEMODE_OEM2 = 14;
    int32_t canTRANSCEIVER_LINEMODE_OEM3 = 15;
    int32_t canTRANSCEIVER_LINEMODE_OEM4 = 16;

    int32_t canTRANSCEIVER_RESNET_NA = 0;
    int32_t canTRANSCEIVER_RESNET_MASTER = 1;
    int32_t canTRANSCEIVER_RESNET_MASTER_STBY = 2;
    int32_t canTRANSCEIVER_RESNET_SLAVE = 3;

    int32_t canTRANSCEIVER_TYPE_UNKNOWN = 0;
    int32_t canTRANSCEIVER_TYPE_251 = 1;
    int32_t canTRANSCEIVER_TYPE_252 = 2;
    int32_t canTRANSCEIVER_TYPE_DNOPTO = 3;
    int32_t canTRANSCEIVER_TYPE_W210 = 4;
    int32_t canTRANSCEIVER_TYPE_SWC_PROTO = 5;
    int32_t canTRANSCEIVER_TYPE_SWC = 6;
    int32_t canTRANSCEIVER_TYPE_EVA = 7;
    int32_t canTRANSCEIVER_TYPE_FIBER = 8;
    int32_t canTRANSCEIVER_TYPE_K251 = 9;
    int32_t canTRANSCEIVER_TYPE_K = 10;
    int32_t canTRANSCEIVER_TYPE_1054_OPTO = 11;
    int32_t canTRANSCEIVER_TYPE_SWC_OPTO = 12;
    int32_t canTRANSCEIVER_TYPE_TT = 13;
    int32_t canTRANSCEIVER_TYPE_1050 = 14;
    int32_t canTRANSCEIVER_TYPE_1050_OPTO = 15;
    int32_t canTRANSCEIVER_TYPE_1041 = 16;
    int32_t canTRANSCEIVER_TYPE_1041_OPTO = 17;
    int32_t canTRANSCEIVER_TYPE_RS485 = 18;
    int32_t canTRANSCEIVER_TYPE_LIN = 19;
    int32_t canTRANSCEIVER_TYPE_KONE = 20;
    int32_t canTRANSCEIVER_TYPE_CANFD = 22;
    int32_t canTRANSCEIVER_TYPE_CANFD_LIN = 24;
    int32_t canTRANSCEIVER_TYPE_LINX_LIN = 64;
    int32_t canTRANSCEIVER_TYPE_LINX_J1708 = 66;
    int32_t canTRANSCEIVER_TYPE_LINX_K = 68;
    int32_t canTRANSCEIVER_TYPE_LINX_SWC = 70;
    int32_t canTRANSCEIVER_TYPE_LINX_LS = 72;

    // canOK is the only success value and every error code is negative, so KvaserReader::Read's
    // test status < canOK takes each of them as no frame. canERR_DYNALOAD (-16) is also the value
    // the Kvaser wrappers in driver_api.cpp return while the library cannot be bound.
    int32_t canOK = 0;
    int32_t canERR_PARAM = -1;
    int32_t canERR_NOMSG = -2;
    int32_t canERR_NOTFOUND = -3;
    int32_t canERR_NOMEM = -4;
    int32_t canERR_NOCHANNELS = -5;
    int32_t canERR_INTERRUPTED = -6;
    int32_t canERR_TIMEOUT = -7;
    int32_t canERR_NOTINITIALIZED = -8;
    int32_t canERR_NOHANDLES = -9;
    int32_t canERR_INVHANDLE = -10;
    int32_t canERR_INIFILE = -11;
    int32_t canERR_DRIVER = -12;
    int32_t canERR_TXBUFOFL = -13;
    int32_t canERR_RESERVED_1 = -14;
    int32_t canERR_HARDWARE = -15;
    int32_t canERR_DYNALOAD = -16;
    int32_t canERR_DYNALIB = -17;
    int32_t canERR_DYNAINIT = -18;
    int32_t canERR_NOT_SUPPORTED = -19;
    int32_t canERR_RESERVED_5 = -20;
    int32_t canERR_RESERVED_6 = -21;
    int32_t canERR_RESERVED_2 = -22;
    int32_t canERR_DRIVERLOAD = -23;
    int32_t canERR_DRIVERFAILED = -24;
    int32_t canERR_NOCONFIGMGR = -25;
    int32_t canERR_NOCARD = -26;
    int32_t canERR_RESERVED_7 = -27;
    int32_t canERR_REGISTRY = -28;
    int32_t canERR_LICENSE = -29;
    int32_t canERR_INTERNAL = -30;
    int32_t canERR_NO_ACCESS = -31;
    int32_t canERR_NOT_IMPLEMENTED = -32;
    int32_t canERR_DEVICE_FILE = -33;
    int32_t canERR_HOST_FILE = -34;
    int32_t canERR_DISK = -35;
    int32_t canERR_CRC = -36;
    int32_t canERR_CONFIG = -37;
    int32_t canERR_MEMO_FAIL = -38;
    int32_t canERR_SCRIPT_FAIL = -39;
    int32_t canERR_SCRIPT_WRONG_VERSION = -40;
    int32_t canERR_SCRIPT_TXE_CONTAINER_VERSION = -41;
    int32_t canERR_SCRIPT_TXE_CONTAINER_FORMAT = -42;
    int32_t canERR_BUFFER_TOO_SMALL = -43;
    int32_t canERR_IO_WRONG_PIN_TYPE = -44;
    int32_t canERR_IO_NOT_CONFIRMED = -45;
    int32_t canERR_IO_CONFIG_CHANGED = -46;
    int32_t canERR_IO_PENDING = -47;
    int32_t canERR_IO_NO_VALID_CONFIG = -48;
    int32_t canERR__RESERVED = -49;

    // Item codes for canGetChannelData's item argument, running from 1 to 44.
    // canCHANNELDATA_CUST_CHANNEL_NAME (39) is listed last but fills the gap between 38 and 40.
    int32_t canCHANNELDATA_CHANNEL_CAP = 1;
    int32_t canCHANNELDATA_TRANS_CAP = 2;
    int32_t canCHANNELDATA_CHANNEL_FLAGS = 3;
    int32_t canCHANNELDATA_CARD_TYPE = 4;
    int32_t canCHANNELDATA_CARD_NUMBER = 5;
    int32_t canCHANNELDATA_CHAN_NO_ON_CARD = 6;
    int32_t canCHANNELDATA_CARD_SERIAL_NO = 7;
    int32_t canCHANNELDATA_TRANS_SERIAL_NO = 8;
    int32_t canCHANNELDATA_CARD_FIRMWARE_REV = 9;
    int32_t canCHANNELDATA_CARD_HARDWARE_REV = 10;
    int32_t canCHANNELDATA_CARD_UPC_NO = 11;
    int32_t canCHANNELDATA_TRANS_UPC_NO = 12;
    int32_t canCHANNELDATA_CHANNEL_NAME = 13;
    int32_t canCHANNELDATA_DLL_FILE_VERSION = 14;
    int32_t canCHANNELDATA_DLL_PRODUCT_VERSION = 15;
    int32_t canCHANNELDATA_DLL_FILETYPE = 16;
    int32_t canCHANNELDATA_TRANS_TYPE = 17;
    int32_t canCHANNELDATA_DEVICE_PHYSICAL_POSITION = 18;
    int32_t canCHANNELDATA_UI_NUMBER = 19;
    int32_t canCHANNELDATA_TIMESYNC_ENABLED = 20;
    int32_t canCHANNELDATA_DRIVER_FILE_VERSION = 21;
    int32_t canCHANNELDATA_DRIVER_PRODUCT_VERSION = 22;
    int32_t canCHANNELDATA_MFGNAME_UNICODE = 23;
    int32_t canCHANNELDATA_MFGNAME_ASCII = 24;
    int32_t canCHANNELDATA_DEVDESCR_UNICODE = 25;
    int32_t canCHANNELDATA_DEVDESCR_ASCII = 26;
    int32_t canCHANNELDATA_DRIVER_NAME = 27;
    int32_t canCHANNELDATA_CHANNEL_QUALITY = 28;
    int32_t canCHANNELDATA_ROUNDTRIP_TIME = 29;
    int32_t canCHANNELDATA_BUS_TYPE = 30;
    int32_t canCHANNELDATA_DEVNAME_ASCII = 31;
    int32_t canCHANNELDATA_TIME_SINCE_LAST_SEEN = 32;
    int32_t canCHANNELDATA_REMOTE_OPERATIONAL_MODE = 33;
    int32_t canCHANNELDATA_REMOTE_PROFILE_NAME = 34;
    int32_t canCHANNELDATA_REMOTE_HOST_NAME = 35;
    int32_t canCHANNELDATA_REMOTE_MAC = 36;
    int32_t canCHANNELDATA_MAX_BITRATE = 37;
    int32_t canCHANNELDATA_CHANNEL_CAP_MASK = 38;
    int32_t canCHANNELDATA_IS_REMOTE = 40;
    int32_t canCHANNELDATA_REMOTE_TYPE = 41;
    int32_t canCHANNELDATA_LOGGER_TYPE = 42;
    int32_t canCHANNELDATA_HW_STATUS = 43;
    int32_t canCHANNELDATA_FEATURE_EAN = 44;
    int32_t canCHANNELDATA_CUST_CHANNEL_NAME = 39;

    // Assigns a value-initialized object, so every member returns to its default initializer.
    // KvaserReader keeps a reference to the object and sees the restored values on its next read.
    void Param_ALL_Clear() { *this = KvaserCAN{}; }
};
