#include "game/flow/run_save_manager.h"

#include <cassert>
#include <map>
#include <set>
#include <sstream>
#include <string_view>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/text.h"
#include "game/board/play_tile.h"
#include "game/board/tile_manager.h"
#include "game/board/wait_tile.h"
#include "game/combat/piece_attack_manager.h"
#include "game/data/data_manager.h"
#include "game/flow/guide_manager.h"
#include "game/flow/play_info_manager.h"
#include "game/pieces/piece.h"
#include "game/pieces/piece_manager.h"
#include "game/pieces/piece_picker_manager.h"
#include "game/pieces/piece_picker_ticket.h"
#include "game/sound/sound_manager.h"
#include "game/text/strings.h"

namespace game {

thread_local RunSaveManager* RunSaveManager::_instance = nullptr;

namespace {

int TileCount() {
  return TileManager::_instance ? TileManager::_instance->TileCount() : 0;
}

// How many pieces of `kind` the pool can put in play at once.
int PoolCopies(std::string_view kind) {
  int copies = 0;
  if (const PieceManager* pieces = PieceManager::_instance)
    for (const Piece* p : pieces->_pieceList) copies += p->_pieceIdx == kind ? 1 : 0;
  return copies;
}

}  // namespace

void RunSaveManager::Awake() {
  engine::RegisterInstance(_instance, this);
}

void RunSaveManager::Start() {
  LoadSave();
}

std::filesystem::path RunSaveManager::SavePath() const {
  const std::filesystem::path& prefs = GetScene().GetStore().File();
  if (prefs.empty()) return {};
  std::filesystem::path save = prefs;
  save.replace_extension(".run.json");
  return save;
}

void RunSaveManager::LoadSave() {
  _saved.reset();
  ShowContinue(false);
  const std::filesystem::path path = SavePath();
  if (path.empty()) return;
  engine::Log& log = GetScene().GetLog();
  std::error_code ec;
  if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found)
    return;  // no save: a fresh start
  // Whether it fits cannot be told without the tables: it waits, untouched, until they load.
  if (const DataManager* data = DataManager::_instance; !data || !data->Loaded()) {
    log.Write("The saved run " + path.string() + " is kept as it is: the tables did not load");
    return;
  }
  std::string error;
  const std::optional<std::string> text = engine::ReadSmallFile(path, kMaxSaveBytes, error);
  if (!text && error.empty()) return;  // gone meanwhile, or a link to nothing: no save
  if (text && text->empty()) {
    // Emptied by a run that ended where its save could not be removed: nothing to continue.
    std::filesystem::remove(path, ec);
    if (ec)
      log.Write("The saved run " + path.string() + " holds a run that ended; it cannot be removed (" +
                ec.message() + ")");
    return;
  }
  std::string why = error;
  SavedRun run;
  const bool read = text && SavedRun::FromText(*text, run, why);
  // Likewise a run of a mode whose own tables did not load.
  if (read && !DataManager::_instance->ModeLoaded(run.mode)) {
    log.Write("The saved run " + path.string() + " is kept as it is: the tables of " +
              std::string(RunModeTitle(run.mode)) + " did not load");
    return;
  }
  if (read && Fits(run, why)) {
    _saved = std::move(run);
    ShowContinue(true);
    // When this run ends its save cannot go, and a restart would offer it again: told now.
    if (const std::string locked = engine::WhyFolderIsNotWritable(path.parent_path()); !locked.empty())
      log.Error("The folder of the saved run cannot be written (" + locked +
                "): its count-downs are not saved, and when it ends the next start may offer it again");
    return;
  }
  std::string asideError;
  const auto aside = engine::SetFileAside(path, asideError);
  log.Write("The saved run " + path.string() + " was set aside (" + why + ")" +
            (aside ? " as " + aside->string() : "; " + asideError));
}

bool RunSaveManager::Fits(const SavedRun& run, std::string& why) const {
  const DataManager* data = DataManager::_instance;
  assert(data && data->Loaded());
  if (run.stage < 1 || run.stage > data->StageCount(run.mode)) {
    why = "stage " + std::to_string(run.stage) + " is not in the stage table";
    return false;
  }
  if (run.life < 1 || run.gold < 0 || (run.playSpeed != 1 && run.playSpeed != 2)) {
    why = "lives, gold or play speed out of range";
    return false;
  }
  // The states a count-down can be in: running at the play speed, or paused, frozen (0) or at the
  // play speed the speed control set while paused.
  const float speed = static_cast<float>(run.playSpeed);
  if (run.paused ? run.timeScale != 0.0f && run.timeScale != speed : run.timeScale != speed) {
    std::ostringstream state;
    state << "\"paused\" " << (run.paused ? "true" : "false") << " with \"timeScale\" " << run.timeScale
          << " at play speed " << run.playSpeed << " is no state of a count-down";
    why = state.str();
    return false;
  }
  const int tileCount = TileCount();
  std::set<int> taken;
  std::map<std::string, int, std::less<>> perKind;
  for (const SavedRun::Piece& p : run.pieces) {
    if (!data->GetPieceData(p.kind)) {
      why = "no piece kind \"" + p.kind + "\"";
      return false;
    }
    if (p.tile < 0 || p.tile >= tileCount || !taken.insert(p.tile).second) {
      why = "piece tile " + std::to_string(p.tile) + " is not a free tile";
      return false;
    }
    ++perKind[p.kind];
  }
  // Restored whole or not at all: a piece the pool cannot hold would be dropped without a word.
  for (const auto& [kind, count] : perKind) {
    const int pool = PoolCopies(kind);
    if (count > pool) {
      why = "\"pieces\": " + std::to_string(count) + " of \"" + kind + "\", the pool holds " +
            std::to_string(pool);
      return false;
    }
  }
  for (const RunStats::Kind& k : run.stats.Kinds()) {
    if (!data->GetPieceData(k.kind)) {
      why = "\"stats\": no piece kind \"" + k.kind + "\"";
      return false;
    }
  }
  const PiecePickerManager* shop = PiecePickerManager::_instance;
  if (!shop || run.shop.size() != shop->_piecePickerTickets.size()) {
    why = "the shop has another number of tickets";
    return false;
  }
  for (const SavedRun::Offer& o : run.shop) {
    if (!data->GetPickerItemDataList(o.kind)) {
      why = "no shop item \"" + o.kind + "\"";
      return false;
    }
  }
  return true;
}

void RunSaveManager::ShowContinue(bool shown) {
  if (_continueBtn) _continueBtn->SetActive(shown);
  if (shown && _continueText && _saved)
    _continueText->text = Strings::Format("lobby.continue_stage", {{"stage", _saved->stage}});
}

void RunSaveManager::RelabelContinue() {
  if (_continueBtn && _continueBtn->ActiveSelf()) ShowContinue(true);
}

void RunSaveManager::SaveRun() {
  // A run is in progress: what was offered at start is no longer the player's latest run.
  ShowContinue(false);
  _saved.reset();
  const PlayInfoManager* info = PlayInfoManager::_instance;
  const std::filesystem::path path = SavePath();
  if (_restoring || !info || path.empty() || info->_playing || info->_finish) return;
  SavedRun run;
  run.mode = info->Mode();
  run.date = info->DailyDate();
  run.life = info->_curLife;
  run.stage = info->_curStage;
  run.gold = info->_curGold;
  run.playSpeed = info->_curPlaySpeed;
  // The player's own time: a guide's hold is not part of the run.
  run.timeScale = GuideManager::_instance ? GuideManager::_instance->PlayerTimeScale()
                                          : GetScene().GetClock().TimeScale();
  run.paused = info->Paused();
  run.adChance = info->AdChance();
  run.stats = info->Stats();
  run.hasStats = true;
  if (const PieceManager* pieces = PieceManager::_instance) {
    for (const Piece* p : pieces->_curPieceList) {
      const float damage = p->_pieceAttackMgr ? p->_pieceAttackMgr->_applyDamage : 0.0f;
      const int tile = TileManager::_instance ? TileManager::_instance->IndexOf(p->_curTile) : -1;
      if (tile >= 0) run.pieces.push_back({p->_pieceIdx, tile, damage});
    }
  }
  if (const PiecePickerManager* shop = PiecePickerManager::_instance) {
    run.shopButton = shop->ShowPickerBtn && shop->ShowPickerBtn->ActiveSelf();
    for (const PiecePickerTicket* t : shop->_piecePickerTickets)
      run.shop.push_back({t->Offer() ? t->Offer()->PieceIdx : std::string(), t->_picked});
  }
  std::string error;
  if (!engine::WriteFileAtomically(path, run.ToText(), error)) {
    GetScene().GetLog().Error("The run could not be saved: " + error);
    return;
  }
  GetScene().GetStore().NotifyWritten();
}

void RunSaveManager::DeleteSave() {
  _saved.reset();
  ShowContinue(false);
  const std::filesystem::path path = SavePath();
  if (path.empty()) return;
  std::error_code ec;
  if (std::filesystem::remove(path, ec)) GetScene().GetStore().NotifyWritten();
  if (!ec) return;
  // A folder that cannot be written keeps the file: emptied, it offers nothing at the next start.
  std::string error;
  const bool emptied = engine::EmptyFile(path, error);
  GetScene().GetLog().Error("The saved run " + path.string() +
                            " of the run that ended could not be deleted (" + ec.message() + ")" +
                            (emptied ? "; it was emptied, so that it is not offered again"
                                     : "; " + error + ": the next start may offer it again"));
  if (emptied) GetScene().GetStore().NotifyWritten();
}

void RunSaveManager::OnClickedContinue() {
  if (!_saved || !PlayInfoManager::_instance) return;
  const SavedRun run = *_saved;
  SoundManager::Play("PlayBtn");
  _restoring = true;
  // The saved run's own mode, whatever the lobby has chosen since.
  PlayInfoManager::_instance->PlayGame(run.mode, run.date);
  Restore(run);
  _restoring = false;
  SaveRun();
}

void RunSaveManager::Restore(const SavedRun& run) {
  PlayInfoManager* info = PlayInfoManager::_instance;
  if (info->_playing) return;  // a count-down of 0 seconds has already started the stage
  if (PieceManager* pieces = PieceManager::_instance) {
    for (const SavedRun::Piece& p : run.pieces) {
      // Fits made sure the pool holds every piece of the save.
      [[maybe_unused]] const bool placed =
          pieces->RestorePiece(TileManager::_instance->TileAt(p.tile), p.kind);
      assert(placed);
      if (!placed) continue;
      if (PieceAttackManager* attack = pieces->_curPieceList.back()->_pieceAttackMgr)
        attack->_applyDamage = p.applyDamage;
    }
    pieces->RunChecks();
  }
  if (PiecePickerManager* shop = PiecePickerManager::_instance) {
    if (shop->ShowPickerBtn) shop->ShowPickerBtn->SetActive(run.shopButton);
    for (std::size_t i = 0; i < run.shop.size() && i < shop->_piecePickerTickets.size(); ++i)
      shop->_piecePickerTickets[i]->RestoreOffer(
          DataManager::_instance->GetPickerItemDataList(run.shop[i].kind), run.shop[i].picked);
  }
  if (run.hasStats) info->Stats().TakeOver(run.stats);
  // A save from before the statistics still knows how far the run came.
  info->Stats().SetStagesCleared(run.stage - 1);
  info->RestoreRun(run.life, run.stage, run.gold, run.playSpeed, run.paused, run.adChance, run.timeScale);
}

}  // namespace game
