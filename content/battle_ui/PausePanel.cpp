/*
 * Builds two full-screen overlays under the HUD root, the pause panel and the button placement
 * editor, and links them to each other so that either can reach its partner. Both start inactive,
 * and each has a dim sheet that takes the pointer, so taps do not reach the HUD behind it. Clicks
 * go straight to methods of the two components; this code makes the objects, the pictures and the
 * wiring, and holds no state afterwards.
 */
#include "content/battle_ui/PausePanel.h"

namespace Content::BattleUi {

PauseParts BuildPausePanel(Engine::Transform* hudRoot, Game::StageUI* ui, Engine::SpritePtr attackIcon) {
  using namespace Engine;
  using Game::UI::UiPause;
  using Game::UI::UiPauseController;
  PauseParts parts;

  // ---- the panel ----
  GameObject* panelObject = Stretch(hudRoot, "Pause");
  panelObject->SetActive(false);
  // A veil that takes every tap while the game stands still.
  ImageOn(panelObject, nullptr, {0, 0, 0, 0.35f}, true);
  auto* panel = panelObject->AddComponent<UiPause>();
  parts.panel = panel;
  // Above the lower corners' buttons, wherever the player has put them.
  GameObject* frame = Element(panelObject->transform(), "Frame", {0.5f, 0.5f}, {0, 80}, {760, 820});
  ImageOn(frame, Box("Pause Frame", {760, 820}, {0.14f, 0.13f, 0.2f, 0.95f}), Color::White(), true);
  Label(frame->transform(), "Title", "PAUSED", 72, {0, 0}, TextAnchor::UpperCenter);

  // Each switch has two pictures with the word drawn in, which is why the buttons below get an
  // empty caption. They replace the rounded box from ButtonBox, and start on the "on" picture
  // whatever the saved setting is.
  panel->bgmOn = Box("Music On", {200, 200}, {0.4f, 0.85f, 0.5f, 1}, "MUSIC");
  panel->bgmOff = Box("Music Off", {200, 200}, {0.4f, 0.4f, 0.4f, 1}, "MUSIC");
  panel->sfxOn = Box("Sound On", {200, 200}, {0.4f, 0.85f, 0.5f, 1}, "SOUND");
  panel->sfxOff = Box("Sound Off", {200, 200}, {0.4f, 0.4f, 0.4f, 1}, "SOUND");
  parts.music = ButtonBox(frame->transform(), "Music", {0.5f, 0.5f}, {-140, 170}, {200, 200}, Color::White(), "");
  panel->bgm = parts.music->GetComponent<Image>();
  panel->bgm->sprite = panel->bgmOn;
  parts.music->onClick.AddListener(panel, &UiPause::OnClick_BGM);
  parts.sound = ButtonBox(frame->transform(), "Sound", {0.5f, 0.5f}, {140, 170}, {200, 200}, Color::White(), "");
  panel->sfx = parts.sound->GetComponent<Image>();
  panel->sfx->sprite = panel->sfxOn;
  parts.sound->onClick.AddListener(panel, &UiPause::OnClick_SFX);

  parts.controller =
      ButtonBox(frame->transform(), "Buttons", {0.5f, 0.5f}, {0, -60}, {480, 120}, {0.35f, 0.4f, 0.6f, 1}, "BUTTONS");
  parts.controller->onClick.AddListener(panel, &UiPause::OnClick_Controller);
  parts.ok = ButtonBox(frame->transform(), "OK", {0.5f, 0.5f}, {-130, -260}, {220, 120}, {0.35f, 0.7f, 0.4f, 1}, "OK");
  parts.ok->onClick.AddListener(panel, &UiPause::OnClick_OK);
  parts.exit = ButtonBox(frame->transform(), "Exit", {0.5f, 0.5f}, {130, -260}, {220, 120}, {0.75f, 0.3f, 0.3f, 1}, "EXIT");
  parts.exit->onClick.AddListener(panel, &UiPause::OnClick_Exit);

  // ---- the editor ----
  GameObject* editorObject = Stretch(hudRoot, "Button Places");
  editorObject->SetActive(false);
  ImageOn(editorObject, nullptr, {0, 0, 0, 0.35f}, true);
  auto* editor = editorObject->AddComponent<UiPauseController>();
  parts.editor = editor;
  panel->uiPauseController = editor;
  editor->uiPause = panel;
  // Read once, here, so the HUD's skill button must be assigned before this call. A null ui leaves
  // the editor without one.
  editor->skill = ui ? ui->skill.Get() : nullptr;
  editor->attackIcon = std::move(attackIcon);

  GameObject* box = Element(editorObject->transform(), "Box", {0.5f, 0.5f}, {0, 200}, {760, 520});
  ImageOn(box, Box("Places Frame", {760, 520}, {0.14f, 0.13f, 0.2f, 0.95f}), Color::White(), true);
  Label(box->transform(), "Title", "TAP A CORNER", 56, {0, 0}, TextAnchor::UpperCenter);
  // Only the box is hidden. The slots hang from the editor object itself, so they show as soon as
  // the editor does, with or without the box.
  box->SetActive(false);
  editor->box = box;

  // The four anchors where the HUD has them: a slot to tap, and the preview of what it holds.
  struct Slot {
    const char* name;
    Vec2 corner;
    Vec2 position;
    Handle<Image> UiPauseController::*preview;
  };
  // The row number is what a tap passes to OnClick_ButtonPlace: 0 is L1, 1 is L2, 2 is R1, 3 is
  // R2. Reordering the rows changes which place a tap means. Slots 220 high at 180 and 440 leave a
  // gap of 40.
  const Slot slots[] = {{"L1", {0, 0}, {160, 180}, &UiPauseController::previewL1},
                        {"L2", {0, 0}, {160, 440}, &UiPauseController::previewL2},
                        {"R1", {1, 0}, {-160, 180}, &UiPauseController::previewR1},
                        {"R2", {1, 0}, {-160, 440}, &UiPauseController::previewR2}};
  // The listeners hold a handle rather than a bare pointer and test it first, so a tap does
  // nothing once the editor is gone.
  Handle<UiPauseController> target(editor);
  for (int i = 0; i < 4; ++i) {
    const Slot& s = slots[i];
    Button* slot = ButtonBox(editorObject->transform(), std::string("Slot ") + s.name, s.corner, s.position, {220, 220},
                             {1, 1, 1, 0.25f}, s.name, 36);
    slot->onClick.AddListener([target, i] {
      if (target) target->OnClick_ButtonPlace(i);
    });
    // The preview has no sprite and stays disabled until the editor fills it. It does not take the
    // pointer, so taps land on the slot beneath.
    Image* preview = ImageOn(Element(slot->transform(), "Preview", {0.5f, 0.5f}, {0, 0}, {180, 180}), nullptr);
    preview->SetEnabled(false);
    editor->*(s.preview) = preview;
  }

  // Three buttons 220 wide at steps of 240 leave gaps of 20 and reach 350 either side of the
  // middle, inside the box's 380.
  Button* byDefault = ButtonBox(box->transform(), "Default", {0.5f, 0.5f}, {-240, -160}, {220, 110},
                                {0.35f, 0.4f, 0.6f, 1}, "DEFAULT", 36);
  byDefault->onClick.AddListener(editor, &UiPauseController::OnClick_Default);
  Button* ok = ButtonBox(box->transform(), "OK", {0.5f, 0.5f}, {0, -160}, {220, 110}, {0.35f, 0.7f, 0.4f, 1}, "OK");
  ok->onClick.AddListener(editor, &UiPauseController::OnClick_OK);
  Button* back = ButtonBox(box->transform(), "Back", {0.5f, 0.5f}, {240, -160}, {220, 110}, {0.6f, 0.6f, 0.6f, 1}, "BACK", 36);
  back->onClick.AddListener(editor, &UiPauseController::OnClick_Exit);
  return parts;
}

}  // namespace Content::BattleUi
