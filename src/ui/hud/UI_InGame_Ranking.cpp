/*
 * Keeps one entry per character, ordered by score, and mirrors it into the row texts. SetScore is
 * the path for a change: it finds or appends the entry, updates it, restores the order, renumbers
 * the places, copies the user's entry to meRank and redraws. Init has to run before a new match's
 * scores, or the old entries would stay in the list.
 */
#include "ui/hud/UI_InGame_Ranking.h"

#include <algorithm>
#include <utility>
#include <string>

#include "app/Core.h"
#include "app/InstantDeviceID.h"
#include "match/player/Player.h"
#include "platform/core/GameObject.h"
#include "platform/ui/ElementRefs.h"
#include "ui/hud/Item_UserRankList.h"

namespace duvuzev {

namespace {

using engine::setText;

void write(Item_UserRankList& row, int place, const std::string& nick, int score) {
    setText(row.rank, std::to_string(place));
    setText(row.nickName, nick);
    setText(row.score, std::to_string(score));
}

void setShown(engine::ObjectRef& ref, bool shown) {
    if (engine::GameObject* o = ref.get()) o->setActive(shown);
}

}  // namespace

void UI_InGame_Ranking::Init() {
    rankingList.clear();
    meRank = DataRanking{};
    for (auto& row : textRankLists)
        if (Item_UserRankList* r = row.get()) {
            setText(r->rank, "");
            setText(r->nickName, "");
            setText(r->score, "");
        }
    setShown(btn_Ranking_On, false);
    setShown(btn_Ranking_Off, true);
    Core* core = Core::Instance();
    // Without a Core or a device id, meNickName keeps its earlier value until the user's first
    // score.
    if (InstantDeviceID* id = core ? core->instantDeviceID.get() : nullptr) meNickName = id->GetNickName();
}

void UI_InGame_Ranking::SetScore(const Player& player, int currentScore) {
    const engine::ObjectId key = player.gameObject().id();
    auto it = std::find_if(rankingList.begin(), rankingList.end(), [&](const DataRanking& d) { return d.player == key; });
    if (it == rankingList.end()) {
        DataRanking entry;
        // A new entry goes in last, so among equal scores it ranks below the older ones.
        entry.player = key;
        it = rankingList.insert(rankingList.end(), entry);
    }
    it->nickName = player.playerNickName;
    it->score = currentScore;
    it->isUser = player.playerType == GameDefine::PlayerType::Player;
    // Only this entry's score changed, so the list is in order but for it: an insertion sort
    // puts it in place in one pass with the order of a stable sort, and needs no buffer.
    for (size_t i = 1; i < rankingList.size(); ++i)
        for (size_t j = i; j > 0 && rankingList[j].score > rankingList[j - 1].score; --j)
            std::swap(rankingList[j], rankingList[j - 1]);
    for (size_t i = 0; i < rankingList.size(); ++i) {
        rankingList[i].rank = static_cast<int>(i) + 1;
        if (rankingList[i].isUser) {
            // A copy, so it is taken after the rank is written and again on each call: a bot's
            // score can move the user's place too.
            meRank = rankingList[i];
            meNickName = meRank.nickName;
        }
    }
    Refresh();
}

// Rows past the end of the list are not written; they keep the blanks from Init, as the list only
// grows between two Inits.
void UI_InGame_Ranking::Refresh() {
    for (size_t i = 0; i < textRankLists.size() && i < rankingList.size(); ++i)
        if (Item_UserRankList* row = textRankLists[i].get())
            write(*row, static_cast<int>(i) + 1, rankingList[i].nickName, rankingList[i].score);
    if (Item_UserRankList* me = textRankMe.get()) write(*me, meRank.rank, meRank.nickName, meRank.score);
}

void UI_InGame_Ranking::SetOnRanking(bool on) {
    setShown(btn_Ranking_On, on);
    setShown(btn_Ranking_Off, !on);
}

}  // namespace duvuzev
