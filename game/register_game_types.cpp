/*
 * Runs the type registration of each game area in turn, so that one call makes their components
 * available by name; a new area needs its own call added here.
 */
#include "game/register_game_types.h"

#include "game/ads/register_ads_types.h"
#include "game/board/register_board_types.h"
#include "game/combat/register_combat_types.h"
#include "game/data/register_data_types.h"
#include "game/enemies/register_enemy_types.h"
#include "game/flow/register_flow_types.h"
#include "game/pieces/register_piece_types.h"
#include "game/sound/register_sound_types.h"

namespace game {

void RegisterGameTypes() {
  RegisterDataTypes();
  RegisterFlowTypes();
  RegisterBoardTypes();
  RegisterSoundTypes();
  RegisterAdsTypes();
  RegisterCombatTypes();
  RegisterEnemyTypes();
  RegisterPieceTypes();
}

}  // namespace game
