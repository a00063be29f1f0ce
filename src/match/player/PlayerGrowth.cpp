// Player: growth with the score in a match, and the giant-monster forms.
#include "match/player/Player.h"

#include <string>

#include <fmt/format.h>

#include "app/GameUtils.h"
#include "masterdata/MSP_InGameAction_Type.h"
#include "match/flow/GamePlay.h"
#include "match/flow/MatchData.h"
#include "match/flow/MatchEvents.h"
#include "match/spawn/PlayerManager.h"
#include "platform/core/Engine.h"
#include "platform/fx/Tweens.h"

namespace duvuzev {

namespace {
constexpr float kCameraAngle = 60.f;
constexpr float kCameraSeconds = 1.f;

// Entry i of a list of a row, naming the row and field when the sheet is short.
template <class T>
const T& at(const MSPList<T>& list, size_t i, const MSP_Game_Base& row, const char* field) {
    return MatchData::At(list, i, row.Key, field);
}
}  // namespace

// ================================================================== growth and forms

engine::Vec3 Player::IntendedSize() const {
    const engine::Tweens* tweens = engine().findService<engine::Tweens>();
    if (tweens && tweens->isPlaying(sizeTweens_[0])) return sizeTarget_;
    engine::GameObject* rs = rotationScale.get();
    return rs ? rs->transform().localScale() : engine::Vec3(1.f);
}

void Player::TweenSize(const engine::Vec3& target) {
    engine::Tweens& tweens = engine::Tweens::of(engine());
    // A new size replaces a growth still under way: two tweens on one pivot would fight.
    for (engine::TweenId& id : sizeTweens_) {
        tweens.kill(id);
        id = {};
    }
    sizeTarget_ = target;
    engine::TweenOptions o;
    o.duration = sizeUpTime;
    engine::ObjectRef* pivots[3] = {&rotationScale, &forwardTransform, &weaponPos_Rotator};
    for (int i = 0; i < 3; ++i)
        if (engine::GameObject* obj = pivots[i]->get()) sizeTweens_[i] = tweens.scale(*obj, target, o);
}

void Player::SetHpBarOffset(float yOffset) {
    MatchEvents::of(engine()).HpBarOffsetChanged.invoke(*this, yOffset);
}

void Player::SetCharacterSizeInGame() {
    int old = scaleLevel;
    game_Base_CharacterSizeInGame_FreeForAll = MatchData::GameBase("Game_Base_CharacterSizeInGame_FreeForAll");
    const MSP_Game_Base& size = *game_Base_CharacterSizeInGame_FreeForAll;
    size_t n = MSPSize(size.Var_list_int_0);
    for (size_t i = 0; i < n; ++i) {
        if (currentScore < at(size.Var_list_int_0, i, size, "Var_list_int_0")) break;
        scaleLevel = static_cast<int>(i);
    }
    if (scaleLevel == old) return;
    auto level = static_cast<size_t>(scaleLevel);
    float step = at(size.Var_list_float_0, level, size, "Var_list_float_0") -
                 at(size.Var_list_float_0, static_cast<size_t>(old), size, "Var_list_float_0");
    addRateAttackDistance = 1.f + at(size.Var_list_float_1, level, size, "Var_list_float_1");
    engine::Vec3 target = IntendedSize() + engine::Vec3(step);
    TweenSize(target);
    // Growth during a giant form is kept for the form's end.
    if (setPlayerSpecialModelTimer.active()) preSpecialSize_ = preSpecialSize_ + engine::Vec3(step);

    game_Base_CameraDistanceInGame_FreeForAll = MatchData::GameBase("Game_Base_CameraDistanceInGame_FreeForAll");
    game_Base_CharacterSizeHpBar_FreeForAll = MatchData::GameBase("Game_Base_CharacterSizeHpBar_FreeForAll");
    const MSP_Game_Base& bar = *game_Base_CharacterSizeHpBar_FreeForAll;
    SetHpBarOffset(at(bar.Var_list_float_0, level, bar, "Var_list_float_0"));

    if (!IsUser()) return;
    GameUtils::Log(fmt::format("localScale = ({0:.2f}, {1:.2f}, {2:.2f})", target.x, target.y, target.z));
    const MSP_Game_Base& cam = *game_Base_CameraDistanceInGame_FreeForAll;
    if (PlayerManager* players = GamePlay::Find(&GamePlay::playerManager))
        players->SetPlayerCameraDistance(at(cam.Var_list_float_0, level, cam, "Var_list_float_0"),
                                         at(cam.Var_list_float_1, level, cam, "Var_list_float_1"), kCameraAngle,
                                         kCameraSeconds);
}

void Player::ResetCharacterSizeInGame() {
    game_Base_CameraDistanceInGame_FreeForAll = MatchData::GameBase("Game_Base_CameraDistanceInGame_FreeForAll");
    game_Base_CharacterSizeHpBar_FreeForAll = MatchData::GameBase("Game_Base_CharacterSizeHpBar_FreeForAll");
    const MSP_Game_Base& cam = *game_Base_CameraDistanceInGame_FreeForAll;
    const MSP_Game_Base& bar = *game_Base_CharacterSizeHpBar_FreeForAll;
    if (PlayerManager* players = GamePlay::Find(&GamePlay::playerManager))
        players->SetPlayerCameraDistance(at(cam.Var_list_float_0, 0, cam, "Var_list_float_0"),
                                         at(cam.Var_list_float_1, 0, cam, "Var_list_float_1"), kCameraAngle,
                                         kCameraSeconds);
    SetHpBarOffset(at(bar.Var_list_float_0, static_cast<size_t>(scaleLevel), bar, "Var_list_float_0"));
}

void Player::SetCharacterSizeInGameSpecial(const std::string& keyName) {
    float r = MatchData::Row<MSP_InGameAction_Type>(keyName)->CharacterSize_Rate;
    // A form taken during another returns, at its end, to the size before the first: the
    // giant size is never the size to come back to.
    if (!setPlayerSpecialModelTimer.active()) preSpecialSize_ = IntendedSize();
    hasPreSpecialSize_ = true;
    TweenSize(engine::Vec3(r));
}

void Player::SetPlayerSpecialModel(const std::string& name) {
    // The size before the form: taken by the size call just before, else the size now (or,
    // during a form, the one the running form returns to).
    if (!hasPreSpecialSize_ && !setPlayerSpecialModelTimer.active()) preSpecialSize_ = IntendedSize();
    hasPreSpecialSize_ = false;
    setPlayerSpecialModelTimer.dispose();
    setPlayerSpecialModelTimer = {};
    LoadModel("3D/Transform_Characters/" + name, name);
    setPlayerSpecialModelTimer = AfterThisLife(setPlayerSpecialModelDuration, [](Player& p) {
        if (p.isDead) return;  // a dead character keeps its corpse
        p.setPlayerSpecialModelTimer = {};
        p.SetPlayerModel();
        p.TweenSize(p.preSpecialSize_);
    });
}

}  // namespace duvuzev
