#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/fwd.h"
#include "engine/ui/fwd.h"

namespace game {

class Piece;

// The first-run guide: short coach marks that teach as the run goes. In the first count-down it
// points at a shop ticket the gold affords and then at a board tile for the bought piece; in the
// stage it lets the player watch; later, each once, when the game first offers it: a merge, a set
// one piece away, selling and the speed control. While a step waits for the player the guide holds
// the game's time (time scale 0; the speed and pause controls do nothing meanwhile) and gives it
// back as it was. Finishing or skipping it is remembered in the prefs under "GuideDone".
//
// The guide only ever runs when started: StartGuide(), StartIfFirstRun() or "How to play". Left alone it
// starts no routine and changes nothing, so a run without it plays exactly as before.
class GuideManager : public engine::Behaviour {
 public:
  static thread_local GuideManager* _instance;

  enum class Step { None, Buy, Place, Watch, Merge, Synergy, Sell, Speed };

  // The coach panel (shown while a step shows), its text, and two marks laid over what a step
  // names: the ticket or the piece to take, and the tile to put it on. All optional.
  engine::GameObject* _guidePanel = nullptr;
  engine::Text* _guideText = nullptr;
  engine::GameObject* _fromMark = nullptr;
  engine::GameObject* _toMark = nullptr;
  // The play tile the first piece is put on (an index into the play tiles); the scene names the
  // top-right one, at the road's last corner, whose range covers two stretches of the road.
  int _placeTile = 0;

  void Awake() override;

  // Starts the guide unless the prefs say it was finished or skipped.
  void StartIfFirstRun();
  // Starts the guide from its first step, whatever the prefs say.
  void StartGuide();
  // "Next": the step showing is over (skipped if it asked for an action); no guide: nothing.
  void OnClickedNext();
  // "Skip guide": the guide ends and is remembered as done; no guide: nothing.
  void OnClickedSkipGuide();
  // "How to play", in the lobby and the settings: starts the guide again.
  void OnClickedHowToPlay();

  [[nodiscard]] bool Running() const { return _running; }
  [[nodiscard]] Step CurrentStep() const { return _step; }
  // The step's name ("buy", "place", ...), or null when none shows.
  [[nodiscard]] const char* StepName() const;
  [[nodiscard]] const char* StepText() const;
  // The step's text again, in the current language.
  void Relabel();
  // What the step points at: the shop ticket to buy (-1 for none), the tile of the piece to take
  // and the tile to put it on (indexes into TileManager's tiles, -1 for none).
  [[nodiscard]] int TicketIndex() const { return _step == Step::Buy ? _ticket : -1; }
  [[nodiscard]] int FromTile() const;
  [[nodiscard]] int ToTile() const;
  // While a step holds the game's time.
  [[nodiscard]] bool HoldsTime() const { return _held; }
  // The time scale the player's own controls left: what a save records while the guide holds.
  [[nodiscard]] float PlayerTimeScale() const;

  static constexpr const char* kDoneKey = "GuideDone";

 private:
  engine::Routine ProcessGuide();
  // Looks at the run and shows, advances or drops steps; called every frame while it runs.
  void Evaluate();
  void Show(Step step);
  void EndStep();
  void Finish();
  void Hold();
  void Release();
  void PlaceMarks();
  [[nodiscard]] int PickTicket() const;
  [[nodiscard]] int BoardPieces() const;
  [[nodiscard]] bool MergeOffered() const;
  [[nodiscard]] bool SetOnePieceAway() const;

  bool _running = false;
  Step _step = Step::None;
  // Steps already shown (one bit a step).
  unsigned _done = 0;
  int _ticket = -1;
  int _piecesAtShow = 0;
  // The watch step has seen its stage start.
  bool _watchedStage = false;
  Piece* _bought = nullptr;
  bool _held = false;
  float _heldScale = 1.0f;
  bool _heldPaused = false;
  engine::RoutineHandle _routine;
};

}  // namespace game
