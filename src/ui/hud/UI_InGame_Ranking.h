#pragma once
// The live ranking of a match: every character by score, highest first, in the visible rows,
// and the user's own place in a row of its own (also when the user is below the visible rows).
//
// An entry belongs to one character of the match (its object), not to a name: two bots that
// drew the same name keep two entries, and a bot that draws a new name when the match starts
// keeps its entry, which then shows the new name. The user's entry is the character of type
// Player. Equal scores keep the order in which their entries came (a stable sort). Init, at
// every match preparation, empties the list.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"
#include "platform/core/Ref.h"

namespace duvuzev {

class Item_UserRankList;
class Player;

class UI_InGame_Ranking : public engine::Component {
public:
    struct DataRanking {
        int rank = 0;  // 1-based place
        std::string nickName;
        int score = 0;
        engine::ObjectId player;  // the character's object: the key of the entry
        bool isUser = false;
    };

    engine::ObjectRef btn_Ranking_Off;
    engine::ObjectRef btn_Ranking_On;
    std::vector<engine::Ref<Item_UserRankList>> textRankLists;
    engine::Ref<Item_UserRankList> textRankMe;
    std::vector<DataRanking> rankingList;
    DataRanking meRank;
    std::string meNickName;

    void Init();
    // The character's current name and score.
    void SetScore(const Player& player, int currentScore);
    void SetOnRanking(bool on);

private:
    void Refresh();
};

}  // namespace duvuzev
