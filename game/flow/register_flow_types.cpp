/*
 * Lists the flow managers and views in the engine's type registry, each under a string with its
 * fields and methods, so that they can be reached by name. RegisterFlowTypes makes one chain a
 * type: Add opens the entry and the calls behind it describe that same type. Each string stands
 * beside a pointer to member; the compiler checks the pointer, while nothing here checks the
 * string against it. A renamed member therefore needs a choice: keep the string, or change it
 * along with whatever uses the old name.
 */
#include "game/flow/register_flow_types.h"

#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/flow/damage_numbers.h"
#include "game/flow/guide_manager.h"
#include "game/flow/in_game_manager.h"
#include "game/flow/info_card_view.h"
#include "game/flow/mode_manager.h"
#include "game/flow/motion_manager.h"
#include "game/flow/play_info_manager.h"
#include "game/flow/run_save_manager.h"
#include "game/flow/run_stats_view.h"
#include "game/flow/screen_feedback.h"
#include "game/flow/settings_manager.h"
#include "game/flow/status_info_view.h"
#include "game/flow/text_size_layout.h"
#include "game/flow/toast_view.h"
#include "game/flow/ui_manager.h"
#include "game/flow/wave_preview.h"

namespace game {

// Has to have run before anything looks up one of these types in the global registry. Taking a
// member's address needs access to it, so what is named below must stay public unless its class
// befriends this function.
void RegisterFlowTypes() {
  // A reference, since a copy would take the entries and be thrown away with them at the end of
  // the function.
  engine::TypeRegistry& r = engine::TypeRegistry::Global();

  // PlayGame has two overloads, so its address compiles only where Method's parameter fits exactly
  // one of them; a further overload can make the line ambiguous. Lives, gold and stage have no
  // entry: PlayGame or RestoreRun sets them.
  r.Add<PlayInfoManager>("PlayInfoManager")
      .Field("_readyCountSec", &PlayInfoManager::_readyCountSec)
      .Method("PlayGame", &PlayInfoManager::PlayGame)
      .Method("StartStage", &PlayInfoManager::StartStage)
      .Method("OnClickedPlaySpeed", &PlayInfoManager::OnClickedPlaySpeed)
      .Method("OnClickedPause", &PlayInfoManager::OnClickedPause);

  r.Add<DamageNumbers>("DamageNumbers").Field("_parent", &DamageNumbers::_parent);
  // A widget left unset stays null, and the motion does without it: no heart, no pulse; no gold
  // counter, and a coin ends on its first step. A _shakeSeconds of 0 turns the shake off, and Step
  // then never divides by it.
  r.Add<MotionManager>("MotionManager")
      .Field("_heart", &MotionManager::_heart)
      .Field("_goldCounter", &MotionManager::_goldCounter)
      .Field("_banner", &MotionManager::_banner)
      .Field("_bannerText", &MotionManager::_bannerText)
      .Field("_result", &MotionManager::_result)
      .Field("_resultText", &MotionManager::_resultText)
      .Field("_shakeSeconds", &MotionManager::_shakeSeconds)
      .Field("_shakeUnits", &MotionManager::_shakeUnits);
  // If a handler moves to a base class, &SettingsManager:: yields a pointer of the base's type,
  // which Method would then have to accept.
  r.Add<SettingsManager>("SettingsManager")
      .Field("_settingsBtn", &SettingsManager::_settingsBtn)
      .Field("_settingsPanel", &SettingsManager::_settingsPanel)
      .Field("_confirmPanel", &SettingsManager::_confirmPanel)
      .Field("_musicText", &SettingsManager::_musicText)
      .Field("_effectsText", &SettingsManager::_effectsText)
      .Field("_muteText", &SettingsManager::_muteText)
      .Field("_motionText", &SettingsManager::_motionText)
      .Field("_numbersText", &SettingsManager::_numbersText)
      .Field("_hapticsText", &SettingsManager::_hapticsText)
      .Field("_paletteText", &SettingsManager::_paletteText)
      .Field("_textSizeText", &SettingsManager::_textSizeText)
      .Field("_languageText", &SettingsManager::_languageText)
      .Method("OnClickedSettings", &SettingsManager::OnClickedSettings)
      .Method("OnClickedCloseSettings", &SettingsManager::OnClickedCloseSettings)
      .Method("OnClickedMusicUp", &SettingsManager::OnClickedMusicUp)
      .Method("OnClickedMusicDown", &SettingsManager::OnClickedMusicDown)
      .Method("OnClickedEffectsUp", &SettingsManager::OnClickedEffectsUp)
      .Method("OnClickedEffectsDown", &SettingsManager::OnClickedEffectsDown)
      .Method("OnClickedMute", &SettingsManager::OnClickedMute)
      .Method("OnClickedMotion", &SettingsManager::OnClickedMotion)
      .Method("OnClickedNumbers", &SettingsManager::OnClickedNumbers)
      .Method("OnClickedHaptics", &SettingsManager::OnClickedHaptics)
      .Method("OnClickedPalette", &SettingsManager::OnClickedPalette)
      .Method("OnClickedTextSize", &SettingsManager::OnClickedTextSize)
      .Method("OnClickedLanguage", &SettingsManager::OnClickedLanguage)
      .Method("OnClickedResetBest", &SettingsManager::OnClickedResetBest)
      .Method("OnClickedConfirmReset", &SettingsManager::OnClickedConfirmReset)
      .Method("OnClickedCancelReset", &SettingsManager::OnClickedCancelReset);
  // Nothing here ties these four to one another; a rule between fields goes into a Check, as with
  // TextSizeLayout below.
  r.Add<WavePreview>("WavePreview")
      .Field("_slots", &WavePreview::_slots)
      .Field("_icons", &WavePreview::_icons)
      .Field("_counts", &WavePreview::_counts)
      .Field("_bossMarks", &WavePreview::_bossMarks);
  r.Add<InfoCardView>("InfoCardView")
      .Field("_card", &InfoCardView::_card)
      .Field("_plate", &InfoCardView::_plate)
      .Field("_title", &InfoCardView::_title)
      .Field("_lines", &InfoCardView::_lines)
      .Field("_cover", &InfoCardView::_cover)
      .Field("_hint", &InfoCardView::_hint)
      .Field("_holdSeconds", &InfoCardView::_holdSeconds)
      .Field("_slop", &InfoCardView::_slop)
      .Field("_minArea", &InfoCardView::_minArea)
      .Field("_padding", &InfoCardView::_padding)
      .Field("_titleHeight", &InfoCardView::_titleHeight)
      .Field("_lineHeight", &InfoCardView::_lineHeight)
      .Field("_highTop", &InfoCardView::_highTop)
      .Field("_lowBottom", &InfoCardView::_lowBottom);
  r.Add<StatusInfoView>("StatusInfoView").Field("_enemiesLeftText", &StatusInfoView::_enemiesLeftText);
  r.Add<ToastView>("ToastView")
      .Field("_panel", &ToastView::_panel)
      .Field("_plate", &ToastView::_plate)
      .Field("_text", &ToastView::_text)
      .Field("_seconds", &ToastView::_seconds)
      .Field("_fadeSeconds", &ToastView::_fadeSeconds)
      .Field("_plateAlpha", &ToastView::_plateAlpha);
  // SaveRun and DeleteSave have no entry: PlayInfoManager calls them itself, the first when a run
  // starts and when a next stage is prepared, the second when the run ends.
  r.Add<RunSaveManager>("RunSaveManager")
      .Field("_continueBtn", &RunSaveManager::_continueBtn)
      .Field("_continueText", &RunSaveManager::_continueText)
      .Method("OnClickedContinue", &RunSaveManager::OnClickedContinue);

  r.Add<GuideManager>("GuideManager")
      .Field("_guidePanel", &GuideManager::_guidePanel)
      .Field("_guideText", &GuideManager::_guideText)
      .Field("_fromMark", &GuideManager::_fromMark)
      .Field("_toMark", &GuideManager::_toMark)
      .Field("_placeTile", &GuideManager::_placeTile)
      .Method("OnClickedNext", &GuideManager::OnClickedNext)
      .Method("OnClickedSkipGuide", &GuideManager::OnClickedSkipGuide)
      .Method("OnClickedHowToPlay", &GuideManager::OnClickedHowToPlay);

  // Required takes no name, so its place in the chain is what ties it to _rects; a Field put
  // between the two would change what it refers to.
  r.Add<TextSizeLayout>("TextSizeLayout")
      .Field("_rects", &TextSizeLayout::_rects)
      .Required()
      .Field("_largeAt", &TextSizeLayout::_largeAt)
      .Field("_largeSize", &TextSizeLayout::_largeSize)
      .Check([](const TextSizeLayout& l, std::vector<std::string>& out) {
        // Three _rects need three entries in each list: two in either gives the message, and only
        // once when both are off. Three empty lists pass this test, 0 being equal to 0.
        if (l._largeAt.size() != l._rects.size() || l._largeSize.size() != l._rects.size())
          out.push_back("_largeAt and _largeSize need one entry for each of _rects");
      });
  // The run's end reaches this view by RunEnded, called directly from Complete and Fail, so the
  // methods named here are the click handlers alone.
  r.Add<RunStatsView>("RunStatsView")
      .Field("_panel", &RunStatsView::_panel)
      .Field("_titleText", &RunStatsView::_titleText)
      .Field("_goldText", &RunStatsView::_goldText)
      .Field("_chart", &RunStatsView::_chart)
      .Field("_bars", &RunStatsView::_bars)
      .Field("_chartText", &RunStatsView::_chartText)
      .Field("_chartStagesText", &RunStatsView::_chartStagesText)
      .Field("_piecesText", &RunStatsView::_piecesText)
      .Field("_synergyText", &RunStatsView::_synergyText)
      .Field("_barBottom", &RunStatsView::_barBottom)
      .Field("_barMaxHeight", &RunStatsView::_barMaxHeight)
      .Field("_historyBtn", &RunStatsView::_historyBtn)
      .Field("_historyPanel", &RunStatsView::_historyPanel)
      .Field("_historyText", &RunStatsView::_historyText)
      .Field("_historyTop", &RunStatsView::_historyTop)
      .Field("_lineHeight", &RunStatsView::_lineHeight)
      .Method("OnClickedCloseStats", &RunStatsView::OnClickedCloseStats)
      .Method("OnClickedHistory", &RunStatsView::OnClickedHistory)
      .Method("OnClickedCloseHistory", &RunStatsView::OnClickedCloseHistory);

  // These click handlers take no argument, so each mode has its own; a new mode needs a handler in
  // the class, a line here and a plate in _modePlates. Choose and SetToday take arguments and are
  // left to C++ callers.
  r.Add<ModeManager>("ModeManager")
      .Field("_modePlates", &ModeManager::_modePlates)
      .Field("_chosenColor", &ModeManager::_chosenColor)
      .Field("_otherColor", &ModeManager::_otherColor)
      .Method("OnClickedNormal", &ModeManager::OnClickedNormal)
      .Method("OnClickedHard", &ModeManager::OnClickedHard)
      .Method("OnClickedEndless", &ModeManager::OnClickedEndless)
      .Method("OnClickedDaily", &ModeManager::OnClickedDaily);

  // PlayInfoManager's PlayGame has an entry of its own, so a button bound to that one starts a run
  // without passing through OnClickedPlayBtn.
  r.Add<InGameManager>("InGameManager")
      .Field("_newRunPanel", &InGameManager::_newRunPanel)
      .Field("_newRunText", &InGameManager::_newRunText)
      .Method("OnClickedPlayBtn", &InGameManager::OnClickedPlayBtn)
      .Method("OnClickedNewRun", &InGameManager::OnClickedNewRun)
      .Method("OnClickedKeepRun", &InGameManager::OnClickedKeepRun);

  // MotionManager has a _banner and a _bannerText too. Given the same widgets, it rewrites their
  // width, height and font size every frame, so a size set through this type wouldn't last.
  r.Add<ScreenFeedback>("ScreenFeedback")
      .Field("_pauseCover", &ScreenFeedback::_pauseCover)
      .Field("_offerCover", &ScreenFeedback::_offerCover)
      .Field("_resultCover", &ScreenFeedback::_resultCover)
      .Field("_pauseImage", &ScreenFeedback::_pauseImage)
      .Field("_pauseSprite", &ScreenFeedback::_pauseSprite)
      .Field("_resumeSprite", &ScreenFeedback::_resumeSprite)
      .Field("_stageValue", &ScreenFeedback::_stageValue)
      .Field("_banner", &ScreenFeedback::_banner)
      .Field("_bannerText", &ScreenFeedback::_bannerText)
      .Field("_bannerSeconds", &ScreenFeedback::_bannerSeconds)
      .Field("_lifeFlash", &ScreenFeedback::_lifeFlash)
      .Field("_flashSeconds", &ScreenFeedback::_flashSeconds)
      .Field("_flashAlpha", &ScreenFeedback::_flashAlpha)
      .Field("_popSeconds", &ScreenFeedback::_popSeconds)
      .Field("_popScale", &ScreenFeedback::_popScale)
      .Field("_resultPanel", &ScreenFeedback::_resultPanel)
      .Field("_victoryPanelColor", &ScreenFeedback::_victoryPanelColor)
      .Field("_defeatPanelColor", &ScreenFeedback::_defeatPanelColor)
      .Field("_stageClearSound", &ScreenFeedback::_stageClearSound)
      .Field("_victorySound", &ScreenFeedback::_victorySound)
      .Field("_defeatSound", &ScreenFeedback::_defeatSound);

  // OpenAdChance called by name doesn't go through SpendLife, which is what marks the offer open,
  // uses up the chance and stops time. The string CloseAdChange keeps the member's own spelling,
  // and whatever calls it by name has to match that.
  r.Add<UIManager>("UIManager")
      .Field("_topPlayPanel", &UIManager::_topPlayPanel)
      .Field("_topPlayText", &UIManager::_topPlayText)
      .Field("_playBtn", &UIManager::_playBtn)
      .Field("_playInfoPanel", &UIManager::_playInfoPanel)
      .Field("_lifeValue", &UIManager::_lifeValue)
      .Field("_goldValue", &UIManager::_goldValue)
      .Field("_countPanel", &UIManager::_countPanel)
      .Field("_nextStagePanel", &UIManager::_nextStagePanel)
      .Field("_countText", &UIManager::_countText)
      .Field("_stagePanel", &UIManager::_stagePanel)
      .Field("_stageTitle", &UIManager::_stageTitle)
      .Field("_resultText", &UIManager::_resultText)
      .Field("_adChancePanel", &UIManager::_adChancePanel)
      .Field("_showPickerObj", &UIManager::_showPickerObj)
      .Field("_sellPieceObj", &UIManager::_sellPieceObj)
      .Field("_playSpeedImage", &UIManager::_playSpeedImage)
      .Field("_playSpeedSprites", &UIManager::_playSpeedSprites)
      .Field("_dataErrorText", &UIManager::_dataErrorText)
      .Method("OnClickedSkipCount", &UIManager::OnClickedSkipCount)
      .Method("CloseAdChange", &UIManager::CloseAdChange)
      .Method("OpenAdChance", &UIManager::OpenAdChance)
      .Method("ActiveSellPiece", &UIManager::ActiveSellPiece)
      .Method("InactiveSellPiece", &UIManager::InactiveSellPiece)
      .Method("PlaySpeed", &UIManager::PlaySpeed)
      .Method("SetHighestScore", &UIManager::SetHighestScore);
}

}  // namespace game
