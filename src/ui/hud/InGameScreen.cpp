/*
 * Builds the in-match interface in code: the counters with ranking, pause button and start banner,
 * the bars over a player, the follower of a hit text and the sparks of the action button. Each
 * build function adds UI objects or components under an object it is given and stores pointers to
 * the results in the hub, player, hit text or roulette. Those pointers are how the event listeners
 * reach the interface later, so a part that is built but not stored there cannot be updated.
 */
#include "ui/hud/InGameScreen.h"

#include <fmt/format.h>

#include "match/effects/Fx_HitText.h"
#include "match/flow/GamePlay.h"
#include "match/items/ItemRoulette.h"
#include "match/player/Player.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiParticle.h"
#include "platform/ui/UiBuild.h"
#include "ui/hud/GamePlay_Btn_Pause.h"
#include "ui/hud/Item_UserRankList.h"
#include "ui/hud/Player_UI.h"
#include "ui/hud/UI_InGame.h"
#include "ui/hud/UI_InGame_Ranking.h"
#include "ui/hud/UI_StartMission.h"
#include "ui/layout/UIFollowTarget.h"
#include "ui/layout/UISparkTester.h"
#include "ui/popups/PopupViewBuild.h"

namespace duvuzev {

namespace {

using popupview::kTopLeft;
using popupview::kTopRight;
using popupview::label;
using popupview::pin;
using popupview::Sprite;
using popupview::sprite;
using popupview::spriteButton;

constexpr Sprite kKillIcon{"UI/InGame/Icon_Kill", {0.90f, 0.30f, 0.28f, 1.f}};
constexpr Sprite kStarIcon{"UI/InGame/Icon_Star", {0.98f, 0.86f, 0.24f, 1.f}};
constexpr Sprite kRankingTab{"UI/InGame/Btn_Ranking_Off", {0.10f, 0.12f, 0.20f, 0.95f}};
constexpr Sprite kRankingPanel{"UI/InGame/Btn_Ranking_On", {0.10f, 0.12f, 0.20f, 0.95f}};
constexpr Sprite kRankRow{"UI/InGame/Item_UserRankList", {0.18f, 0.21f, 0.32f, 0.90f}};
constexpr Sprite kRankMe{"UI/InGame/Item_UserRankList_Me", {0.26f, 0.46f, 0.30f, 0.95f}};
constexpr Sprite kBanner{"UI/InGame/StartMission", {0.f, 0.f, 0.f, 0.55f}};
// White: the painted pause button carries its own colours.
constexpr Sprite kPause{"UI/InGame/Btn_Pause", {1.f, 1.f, 1.f, 1.f}};
constexpr Sprite kHpTrack{"UI/InGame/HP_Track", {0.08f, 0.08f, 0.10f, 0.85f}};
constexpr Sprite kHpFriendly{"UI/InGame/HP_Friendly", {0.24f, 0.86f, 0.32f, 1.f}};
constexpr Sprite kHpEnemy{"UI/InGame/HP_Enemy", {0.92f, 0.26f, 0.24f, 1.f}};

constexpr float kSparkSeconds = 0.8f;

constexpr float kMargin = 12.f;     // canvas units between the screen's safe edge and the controls
// Also sets how far the ranking stands from the right edge, so a larger button pushes the ranking
// left.
constexpr float kPauseSize = 52.f;

// Positions count from the row's middle. Across its 220 units, from -110 to 110, the rank takes
// -105 to -75, the nickname -70 to 60 and the score 60 to 110, so widening one column means moving
// its neighbours.
Item_UserRankList& rankRow(engine::Engine& e, const std::string& name, engine::GameObject* parent, float y,
                           const Sprite& look) {
    engine::GameObject* row = &sprite(e, name, parent, {0, y}, {220, 26}, look, false).gameObject();
    auto& item = row->addComponent<Item_UserRankList>();
    item.rank = &label(e, "Text_Rank", row, {-90, 0}, {30, 24});
    item.nickName = &label(e, "Text_NickName", row, {-5, 0}, {130, 24});
    item.score = &label(e, "Text_Score", row, {85, 0}, {50, 24});
    return item;
}

UI_InGame_Ranking& buildRanking(engine::Engine& e, engine::GameObject* parent) {
    // In the top-right corner, left of the pause button; the tab on top, the panel below it.
    engine::GameObject* obj = popupview::element(e, "UI_InGame_Ranking", parent, {0, 0}, {240, 240});
    // 52 + 2 * 12 puts the ranking's right edge 76 units from the safe edge: the margin, the pause
    // button, then a second margin as the gap between them.
    pin(*obj, kTopRight, {-kPauseSize - 2.f * kMargin, -kMargin});
    auto& ranking = obj->addComponent<UI_InGame_Ranking>();
    engine::Button& off = spriteButton(e, "Btn_Ranking_Off", obj, {10, 100}, {220, 40}, kRankingTab);
    // The tab and the panel are both buttons on the same method: pressing the tab passes true to
    // open the list, pressing the panel passes false to close it.
    off.onClick.bind(ranking, "SetOnRanking", &UI_InGame_Ranking::SetOnRanking, true);
    label(e, "Text_Title", &off.gameObject(), {0, 0}, {200, 36}, "Text_InGame_Ranking");
    engine::Button& on = spriteButton(e, "Btn_Ranking_On", obj, {0, 0}, {240, 240}, kRankingPanel);
    on.onClick.bind(ranking, "SetOnRanking", &UI_InGame_Ranking::SetOnRanking, false);
    label(e, "Text_Title", &on.gameObject(), {0, 100}, {200, 30}, "Text_InGame_Ranking");
    // Rows are 26 high and 30 apart: 68, 38, 8 and so on. A fifth row sits at -52 and ends at -65,
    // clear of the user's own row, whose top is at -83; a sixth, at -82, would overlap it.
    for (int i = 0; i < kRankingRows; ++i)
        ranking.textRankLists.emplace_back(&rankRow(e, fmt::format("Rank_{}", i), &on.gameObject(), 68.f - 30.f * i, kRankRow));
    ranking.textRankMe = &rankRow(e, "Rank_Me", &on.gameObject(), -96.f, kRankMe);
    ranking.btn_Ranking_Off = &off.gameObject();
    ranking.btn_Ranking_On = &on.gameObject();
    // The ranking starts closed, with only the tab showing. This comes last, once the rows are
    // built and both objects are stored.
    on.gameObject().setActive(false);
    return ranking;
}

// The 96 by 8 area inside the 100 by 12 track leaves a rim of 2 units on every side.
engine::Scrollbar& hpBar(engine::Engine& e, const char* name, engine::GameObject* parent, const Sprite& fill) {
    engine::Image& track = sprite(e, name, parent, {0, -6}, {100, 12}, kHpTrack, false);
    // The fill is the bar's handle inside the track's rim: it shrinks with the HP.
    engine::GameObject* area = popupview::element(e, "Area", &track.gameObject(), {0, 0}, {96, 8});
    engine::Image& handle = sprite(e, "Fill", area, {0, 0}, {0, 0}, fill, false);
    auto& bar = track.gameObject().addComponent<engine::Scrollbar>();
    // The bar only displays a value; the player must not be able to drag it.
    bar.interactable = false;
    bar.setHandleRect(handle.gameObject().getComponent<engine::RectTransform>());
    return bar;
}

// A burst of sparks round the button: only the particles are drawn, nothing of the box they
// start from.
UISparkTester& spark(engine::Engine& e, const char* name, engine::GameObject* parent, engine::GameObject* target,
                     engine::Vec4 color) {
    engine::GameObject* o = engine::createUiObject(e, name, parent);
    auto* rt = o->getComponent<engine::RectTransform>();
    // The anchored position of zero centres this box on the parent's anchor.
    rt->setSizeDelta({130.f, 130.f});
    rt->setAnchoredPosition({0.f, 0.f});
    auto& fx = o->addComponent<engine::UiParticle>();
    fx.color = color;
    fx.duration = kSparkSeconds;
    auto& s = o->addComponent<UISparkTester>();
    s.target = target;
    // Starts inactive, so no sparks show before the effect is played.
    o->setActive(false);
    return s;
}

}  // namespace

// Fills hub.uiInGame and hub.uiStartMission, where the listeners for counts, scores and the match
// start look. The canvas must already exist; everything here becomes its child.
void buildInGameScreen(engine::Engine& e, GamePlay& hub, engine::GameObject& inGameCanvas) {
    // The counters, the ranking and the pause button cover the safe area (notches and rounded
    // corners left out) and keep to its corners, whatever the screen's shape.
    engine::GameObject* counters = engine::createStretchedUiObject(e, "UI_InGame", &inGameCanvas);
    counters->addComponent<engine::SafeArea>();
    auto& uiInGame = counters->addComponent<UI_InGame>();
    // The top row runs from the left edge: kill icon 12 to 48, its count 52 to 112, star icon 122
    // to 158, its count 162 to 222. y is negative because it counts down from the top corner.
    pin(sprite(e, "Img_Kill", counters, {}, {36, 36}, kKillIcon, false).gameObject(), kTopLeft, {kMargin, -kMargin});
    // Shows "0" until the first count arrives.
    engine::Text& kills = label(e, "Text_KillCount", counters, {}, {60, 36}, {}, "0");
    pin(kills.gameObject(), kTopLeft, {kMargin + 40.f, -kMargin});
    uiInGame.textKillCount = &kills;
    pin(sprite(e, "Img_Star", counters, {}, {36, 36}, kStarIcon, false).gameObject(), kTopLeft, {kMargin + 110.f, -kMargin});
    engine::Text& stars = label(e, "Text_StarCount", counters, {}, {60, 36}, {}, "0");
    pin(stars.gameObject(), kTopLeft, {kMargin + 150.f, -kMargin});
    uiInGame.textStarCount = &stars;
    uiInGame.uiInGameRanking = &buildRanking(e, counters);
    hub.uiInGame = &uiInGame;

    engine::Button& pause = spriteButton(e, "Btn_Pause", counters, {}, {kPauseSize, kPauseSize}, kPause);
    pin(pause.gameObject(), kTopRight, {-kMargin, -kMargin});
    // The handler sits on the button's own object, so the two live and go together.
    pause.onClick.bind(pause.gameObject().addComponent<GamePlay_Btn_Pause>(), "Click_Button",
                       &GamePlay_Btn_Pause::Click_Button);

    // Under the counters, at the left: clear of the user's own name bar, which on a wide phone
    // rises to just under the top row at the middle of the screen.
    engine::GameObject* banner = &sprite(e, "UI_StartMission", counters, {}, {320, 48}, kBanner, false).gameObject();
    // The top row ends 48 units down (12 + 36), which leaves a gap of 16 above the banner.
    pin(*banner, kTopLeft, {kMargin, -64.f});
    label(e, "Text_Message", banner, {0, 0}, {304, 40}, "Text_InGame_StartMission");
    hub.uiStartMission = &banner->addComponent<UI_StartMission>();
}

// The player and its interface are linked both ways: ui.player points to the player, and
// player.playerUI to the new root. The root hangs under playerRoot, so it belongs to that player's
// tree.
engine::GameObject* buildPlayerUI(engine::Engine& e, engine::GameObject& playerRoot, Player& player) {
    engine::GameObject* root = popupview::element(e, "PlayerUI", &playerRoot, {0, 0}, {120, 40});
    auto& ui = root->addComponent<Player_UI>();
    auto& follow = root->addComponent<UIFollowTarget>();
    ui.player = &player;
    ui.uiFollowTarget = &follow;
    ui.textName = &label(e, "Text_Name", root, {0, 12}, {160, 22});
    // Both bars have the same place and size, so one covers the other unless it is hidden.
    ui.hpFriendly = &hpBar(e, "HP_Friendly", root, kHpFriendly);
    ui.hpEnemy = &hpBar(e, "HP_Enemy", root, kHpEnemy);
    player.playerUI = root;
    return root;
}

// Adds the follower to the text's own object and makes that object's rectangle the marker to move.
// Its target stays unset here; the HitTextShown listener supplies it.
void buildHitTextFollower(Fx_HitText& hitText) {
    engine::GameObject& root = hitText.gameObject();
    auto& follow = root.addComponent<UIFollowTarget>();
    follow.markerRtra = root.getComponent<engine::RectTransform>();
    hitText.uiFollowTarget = &follow;
}

void buildActionButtonEffects(engine::Engine& e, ItemRoulette& roulette, engine::GameObject& rouletteRoot,
                              engine::GameObject& window) {
    // The two effects share parent and target and differ only in name and colour. The
    // ActionEffectPlayed listener picks between them by number.
    roulette.fx_UI_ActionButton_0 = &spark(e, "FX_UI_ActionButton_0", &rouletteRoot, &window, {1.f, 1.f, 0.6f, 0.8f});
    roulette.fx_UI_ActionButton_1 = &spark(e, "FX_UI_ActionButton_1", &rouletteRoot, &window, {0.6f, 1.f, 1.f, 0.8f});
}

}  // namespace duvuzev
