#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/fwd.h"
#include "engine/ui/fwd.h"
#include "game/flow/saved_run.h"

namespace game {

// Keeps the run across an interruption: the run is saved at the start of every count-down into one
// file beside the prefs, and the lobby offers to continue it after a restart. A save that cannot
// be read, is of another version or does not fit the tables is set aside and never trusted.
class RunSaveManager : public engine::Behaviour {
 public:
  static thread_local RunSaveManager* _instance;
  // At most this large; anything bigger is not a save of ours.
  static constexpr std::size_t kMaxSaveBytes = 1 << 20;

  // The lobby's control that continues the saved run, and its label.
  engine::GameObject* _continueBtn = nullptr;
  engine::Text* _continueText = nullptr;

  void Awake() override;
  // Once every object exists: reads the save and offers it in the lobby when it fits the tables.
  void Start() override;

  // Writes the run as it stands now; called at the start of every count-down.
  void SaveRun();
  // Continue's caption again, in the current language.
  void RelabelContinue();
  // The run is over: its save goes.
  void DeleteSave();
  // The Continue control: rebuilds the saved run at its count-down.
  void OnClickedContinue();

  [[nodiscard]] const std::optional<SavedRun>& Saved() const { return _saved; }
  // Where the save lives: beside the prefs file; empty while the prefs live in memory.
  [[nodiscard]] std::filesystem::path SavePath() const;

 private:
  void LoadSave();
  [[nodiscard]] bool Fits(const SavedRun& run, std::string& why) const;
  void ShowContinue(bool shown);
  void Restore(const SavedRun& run);

  std::optional<SavedRun> _saved;
  // While a continued run is being rebuilt its intermediate states are not saved.
  bool _restoring = false;
};

}  // namespace game
