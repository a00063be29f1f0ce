#pragma once
// One row of the in-match ranking: place, nickname and score.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace duvuzev {

class Item_UserRankList : public engine::Component {
public:
    engine::Ref<engine::Text> rank;
    engine::Ref<engine::Text> nickName;
    engine::Ref<engine::Text> score;
};

}  // namespace duvuzev
