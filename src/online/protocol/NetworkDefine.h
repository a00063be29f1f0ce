#pragma once
// The game-server protocol's enumerations. Values are the wire numbers; a value the server
// sends outside the named ones is kept as its number (only Fail has a meaning of its own).

#include <cstdint>

namespace duvuzev {

struct NetworkDefine {
    // The envelope's ProtocolType. 1 is reserved by the server and never sent.
    enum class Protocol : int32_t {
        DUVUZEV_Crosspromotion = 2,
    };

    enum class ResponseCode : int32_t {
        Success = 0,
        Fail = 1,
        LoginFail = 2,
        AlreadyUser = 3,
        NotFindUser = 4,
        OverAddCount = 5,
        Pass = 6,
        BanMember = 7,
        NoClanMember = 8,
        SessionFail = 9,
        AlreadyItem = 10,
        NotFindItem = 11,
    };

    enum class LoadingType : int32_t {
        None = 0,
        Semi = 1,
        Full = 2,
    };

    // Kept for the protocol; no request uses it.
    enum class UserDataControlType : int32_t {
        None = 0,
        Select = 1,
        Update = 2,
        Delete = 3,
    };
};

}  // namespace duvuzev
