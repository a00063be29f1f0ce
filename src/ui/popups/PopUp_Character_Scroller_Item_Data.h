#pragma once
// One entry of the character list: the character's row. The other two members are part of the
// entry's shape and stay empty (nothing sets or reads them).

#include <functional>
#include <memory>

#include "masterdata/MSP_Character.h"
#include "masterdata/MSP_Status_Type.h"

namespace duvuzev {

struct PopUp_Character_Scroller_Item_Data {
    std::shared_ptr<const MSP_Character> date_MSP_Character;
    std::shared_ptr<const MSP_Status_Type> date_Status_Type;
    std::function<void()> data_buttonAction;
};

}  // namespace duvuzev
