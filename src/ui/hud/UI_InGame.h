#pragma once
// The in-match counters of the user (kills, stars) and the ranking below them.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace duvuzev {

class UI_InGame_Ranking;

class UI_InGame : public engine::Component {
public:
    engine::Ref<UI_InGame_Ranking> uiInGameRanking;
    engine::Ref<engine::Text> textKillCount;
    engine::Ref<engine::Text> textStarCount;

    // At the start of every match preparation: the ranking starts empty.
    void Init();
    void SetKillCount(int count);
    void SetStarCount(int count);
};

}  // namespace duvuzev
