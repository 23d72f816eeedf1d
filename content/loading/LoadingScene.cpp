/*
 * Builds the loading scene under one inactive canvas and connects it to a Loading component. The
 * card, the skill chooser, the shop and the black cover are made in turn, and each step fills the
 * fields of Loading that belong to it. The canvas is switched on last, so components wake with
 * their children and fields in place. Button presses go through listeners to ChooseSkill and
 * StageShop, which hold handles to the widgets they change. The stage table and GameData are read
 * during the build, so the next stage and the soul count must be set before it runs.
 */
#include "content/loading/LoadingScene.h"

#include <array>
#include <memory>
#include <span>
#include <string>

#include "battle/FadeElement.h"
#include "battle/ui/Blur.h"
#include "battle/ui/SoulCountor.h"
#include "content/MainCamera.h"
#include "content/battle/StageTable.h"
#include "content/battle_ui/UiArt.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcess.h"
#include "engine/ui/Canvas.h"
#include "foundation/AlphaGroup.h"
#include "foundation/Sfx.h"
#include "foundation/Thousands.h"
#include "menus/ChooseSkill.h"
#include "menus/ChooseSkillIcon.h"
#include "menus/LoadDisplay.h"
#include "menus/Loading.h"
#include "menus/LoadingText.h"
#include "menus/ShopItem.h"
#include "menus/StageShop.h"
#include "services/state/GameData.h"

namespace Content {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vec2;
using namespace BattleUi;
using namespace Game::Menu;

constexpr Color kPanel{0.1f, 0.1f, 0.16f, 0.96f};
constexpr Color kButton{0.3f, 0.35f, 0.55f, 1};

/// A fade element on `go` with an alpha group over its children (bound when it wakes).
FadeElement* Fader(GameObject* go, Transform* mover = nullptr) {
  auto* fade = go->AddComponent<FadeElement>();
  fade->alpha = go->AddComponent<AlphaGroup>();
  // Null where nothing should move: the covers and the re-roll pass none, while the chooser and
  // the pop-up pass their inner body, so it can move while the object with the fader stays put.
  fade->mover = mover;
  return fade;
}

/// A full-screen black image under a fader, hidden.
FadeElement* Cover(Transform* parent, const std::string& name) {
  GameObject* go = Stretch(parent, name);
  // The image is on a child because the fader's alpha group works on what lies below its object.
  // The last argument makes it take presses, so nothing under an active cover can be tapped.
  ImageOn(Stretch(go->transform(), "Black"), nullptr, Color::Black(), true);
  FadeElement* fade = Fader(go);
  go->SetActive(false);
  return fade;
}

// ---- the stage card --------------------------------------------------------------------------

void BuildCard(Transform* canvas, Game::Menu::Loading* loading) {
  GameObject* icons = Element(canvas, "StageIcons", {0.5f, 0.6f}, {0, 0}, {900, 700});
  // The display's clear and door lists get one entry per stage in the same pass, so index i means
  // the same row of the stage table in both. Skipping a stage in only one of them would shift all
  // later entries.
  auto* display = icons->AddComponent<LoadDisplay>();
  // A mark and a door per row of the stage table, in its order; the marks in a row across the card.
  const std::span<const StageRow> stages = StageTable();
  for (size_t i = 0; i < stages.size(); ++i) {
    // Marks stand 160 apart and are centred on 0 for any number of stages: four give -240, -80, 80
    // and 240, five give -320 to 320. With an empty table the loop body is never reached, so the
    // size minus one cannot wrap round.
    float x = 160.f * (static_cast<float>(i) - static_cast<float>(stages.size() - 1) / 2);
    const std::string stage = Game::ToString(stages[i].stage);
    GameObject* mark = Element(icons->transform(), "Stage " + stage, {0.5f, 0}, {x, 80}, {120, 120});
    ImageOn(mark, Box("Stage " + stage, {120, 120}, {0.25f, 0.25f, 0.3f, 1}, stage));
    GameObject* clear = Element(mark->transform(), "Clear", {0.5f, 0.5f}, {0, 0}, {120, 120});
    display->clear.emplace_back(ImageOn(clear, Engine::Sprite::Circle("Clear", 70, {0.3f, 0.85f, 0.4f, 0.9f})));
    // The stage's door: a dark doorway in a frame of the stage's colour, below the words.
    GameObject* door = Element(icons->transform(), "Door " + stage, {0.5f, 0.5f}, {0, -20}, {280, 340});
    display->door.emplace_back(ImageOn(door, Box("Door " + stage, {280, 340}, stages[i].door)));
    // Placed from the door's foot: centred at 140 and 260 high, the opening spans 10 to 270, which
    // leaves a sill of 10 below it. Its width of 180 leaves 50 of frame on each side.
    ImageOn(Element(door->transform(), "Doorway", {0.5f, 0}, {0, 140}, {180, 260}), Box("Doorway", {180, 260}, {0.06f, 0.05f, 0.08f, 1}));
  }
  display->stageTitle = Caption(icons->transform(), "StageTitle", {0.5f, 0.5f}, {0, 330}, {800, 100}, "", 72);
  display->stageName = Caption(icons->transform(), "StageName", {0.5f, 0.5f}, {0, 230}, {800, 80}, "", 56);
  display->loadText = Caption(icons->transform(), "LoadText", {0.5f, 0.5f}, {0, -400}, {400, 60}, "Loading", 44);
  loading->stageIcons = icons;

  // The ground the stage's door stands on: a step just under the door (whose foot is 190 below
  // the card's middle), above the row of stage marks.
  GameObject* door = Element(canvas, "DoorPicture", {0.5f, 0.6f}, {0, -200}, {440, 20});
  ImageOn(door, Box("Ground", {440, 20}, {0.2f, 0.15f, 0.12f, 1}));
  loading->door = door;

  // Under the card's ground, so it goes when the chooser or the shop waits for the player; near
  // the foot of the screen.
  Engine::Text* now = TextOn(Element(door->transform(), "NowLoading", {0.5f, 0.5f}, {0, -864}, {600, 60}), "Now Loading", 40);
  now->gameObject()->AddComponent<LoadingText>();
}

// ---- the skill chooser -----------------------------------------------------------------------

void BuildChooser(Transform* canvas, Game::Menu::Loading* loading) {
  // The chooser and its fader sit on the full-screen root, while only the panel inside is given to
  // the fader as the part that moves.
  GameObject* root = Stretch(canvas, "Skill");
  root->SetActive(false);
  GameObject* body = Element(root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {1000, 1100});
  ImageOn(body, nullptr, kPanel, true);
  auto* chooser = root->AddComponent<ChooseSkill>();
  chooser->fadeElement = Fader(root, body->transform());
  Caption(body->transform(), "Title", {0.5f, 0.5f}, {0, 460}, {900, 100}, "Choose your skill", 64);

  // One row ties a button's name to the ChooseSkill field that keeps its icon and to the method
  // its press calls, so a single loop can build all the buttons. The loop's bound of 4 is written
  // out and must grow with the table.
  struct IconArt {
    const char* button;
    Engine::Handle<ChooseSkillIcon> ChooseSkill::*field;
    void (ChooseSkill::*click)();
    int skill;  // its HeroSkill number: the symbol of the same skill everywhere
  };
  // The skill numbers are 0, 1, 3 and 4, with a gap at 2, so they are stored in the rows; the loop
  // index would give the last two buttons the wrong symbols.
  const IconArt art[] = {
      {"BulletTime", &ChooseSkill::iconBulletTime, &ChooseSkill::OnClick_BulletTime, 0},
      {"Freeze", &ChooseSkill::iconFreeze, &ChooseSkill::OnClick_Freeze, 1},
      {"Incredible", &ChooseSkill::iconIncredible, &ChooseSkill::OnClick_Incredible, 3},
      {"PowerUp", &ChooseSkill::iconPowerUp, &ChooseSkill::OnClick_PowerUp, 4},
  };
  for (int i = 0; i < 4; ++i) {
    // Gives -360, -120, 120 and 360. The buttons are 200 wide, so 40 stays free between them and
    // the row spans 920 of the panel's 1000.
    float x = -360.f + 240.f * static_cast<float>(i);
    Engine::Button* button =
        ButtonBox(body->transform(), art[i].button, {0.5f, 0.5f}, {x, 150}, {200, 260}, {0, 0, 0, 0}, "");
    button->onClick.AddListener(chooser, art[i].click);
    auto* icon = button->gameObject()->AddComponent<ChooseSkillIcon>();
    // The button's own image is fully transparent and serves as the press area; what the player
    // sees is this frame. The icon gets the frame as its part to animate, so the press area keeps
    // its place and size.
    GameObject* frame = Element(button->transform(), "Frame", {0.5f, 0.5f}, {0, 0}, {200, 260});
    ImageOn(frame, Box("Frame", {200, 260}, {0.2f, 0.22f, 0.3f, 1}));
    icon->Frame = frame->transform();
    Engine::SpritePtr symbol = SkillIcon(art[i].skill, 140);
    GameObject* picture = Element(frame->transform(), "Icon", {0.5f, 0.5f}, {0, 30}, symbol->size);
    icon->Icon = ImageOn(picture, symbol);
    icon->Level = Caption(frame->transform(), "Level", {0.5f, 0.5f}, {0, -95}, {200, 50}, "Lv 1", 36);
    // Stores the icon in the field this row names, for example iconFreeze for the second row.
    chooser->*art[i].field = icon;
  }
  chooser->line1 = Caption(body->transform(), "Line1", {0.5f, 0.5f}, {0, -100}, {900, 70}, "", 48);
  chooser->line2 = Caption(body->transform(), "Line2", {0.5f, 0.5f}, {0, -190}, {900, 110}, "", 36);
  ButtonBox(body->transform(), "Go", {0.5f, 0.5f}, {0, -400}, {360, 140}, kButton, "GO", 64)
      ->onClick.AddListener(chooser, &ChooseSkill::OnClick_Go);
  loading->skill = root;
}

// ---- the shop --------------------------------------------------------------------------------

// What each offer widget says, category by category, in key order.
const std::array<const char*, 5> kItemsA = {"Potion\n+2 HP", "Big potion\n+half HP", "Nothing", "Max HP +1",
                                            "Max MP +1"};
// A position in these lists is an offer's key: the widget, its text and the picture from OfferIcon
// are all found by it. Reordering a list means reordering the matching arrays in OfferIcon too.
const std::array<const char*, 5> kItemsB = {"Bullet Time\n+1", "Freeze\n+1", "Incredible\n+1", "Power Up\n+1",
                                            "Nothing"};
// This category has six offers where the others have five; BuildItems takes the count from the
// array's type.
const std::array<const char*, 6> kItemsC = {"Elixir\n+12 HP",       "Extra life",    "Longer spell",
                                            "Dodge souls",          "Faster mana",   "More dodge souls"};

// The picture of each offer, in the same order.
constexpr Color kRed{0.95f, 0.3f, 0.3f, 1};
constexpr Color kBlue{0.35f, 0.65f, 1, 1};
constexpr Color kSoul{0.55f, 0.9f, 1, 1};
constexpr Color kGray{0.45f, 0.45f, 0.5f, 1};
// k must be below the length of the category's list, which is 5 for A and B and 6 for C, since it
// indexes the arrays directly. Any letter other than A or B is drawn as category C.
Engine::SpritePtr OfferIcon(char cat, size_t k) {
  switch (cat) {
    case 'A': {
      const Symbol symbols[] = {Symbol::Drop, Symbol::Drop, Symbol::Dot, Symbol::Heart, Symbol::Heart};
      const Color colors[] = {kRed, kRed, kGray, kRed, kBlue};
      // Both potions are red drops, so size tells them apart: 110 for the small one at index 0,
      // 160 for the big one.
      return SymbolSprite(symbols[k], k == 0 ? 110.f : 160.f, colors[k]);
    }
    case 'B': {
      const int skills[] = {0, 1, 3, 4};  // bullet time, freeze, incredible, power up
      // The test on k comes first, so index 4, the empty offer, gets the grey dot and never reads
      // past the four skills. Index 2 gives skill 3, Incredible.
      return k < 4 ? SkillIcon(skills[k], 150) : SymbolSprite(Symbol::Dot, 160, kGray);
    }
    default: {
      const Symbol symbols[] = {Symbol::Drop, Symbol::Ring, Symbol::Shield, Symbol::Drop, Symbol::Arrow, Symbol::Drop};
      const Color colors[] = {{1, 0.85f, 0.3f, 1}, {1, 0.95f, 0.5f, 1}, {1, 0.85f, 0.9f, 1}, kSoul, kBlue, kSoul};
      // The two soul offers at index 3 and 5 share one shape and colour, so the smaller amount is
      // drawn at 110 and the larger at 160.
      return SymbolSprite(symbols[k], k == 3 ? 110.f : 160.f, colors[k]);
    }
  }
}

// Builds one widget for each offer of a category, all at the same x and all inactive, so the shop
// shows an offer by switching its widget on. They are appended in key order, which makes the index
// in the list equal to the index in the texts. Names count from 1: the first of category B is
// ItemB1.
template <size_t N>
void BuildItems(Transform* body, StageShop* shop, const char* cat, float x, const std::array<const char*, N>& texts,
                std::vector<Engine::Handle<ShopItem>>& into) {
  for (size_t k = 0; k < N; ++k) {
    GameObject* widget = Element(body, std::string("Item") + cat + std::to_string(k + 1), {0.5f, 0.5f}, {x, 120},
                                 {280, 420});
    auto* item = widget->AddComponent<ShopItem>();
    item->alpha = widget->AddComponent<AlphaGroup>();
    Engine::Button* buy = ButtonBox(widget->transform(), std::string("Buy") + cat, {0.5f, 0.5f}, {0, 0}, {280, 420},
                                    {0.22f, 0.24f, 0.32f, 1}, "");
    std::string letter = cat;
    // The listener outlives this call, so it keeps its own copy of the letter and a handle instead
    // of a raw pointer; if the handle gives no shop, the press does nothing. Only the category is
    // passed on, so the shop itself must know which of its offers is on show.
    Engine::Handle<StageShop> owner(shop);
    buy->onClick.AddListener([owner, letter] {
      if (StageShop* s = owner.Get()) s->OnClick_Buy(letter);
    });
    // The button is what moves, not the widget around it, so the widget keeps its place in the
    // column.
    item->mover = buy->transform();
    item->background = buy->GetComponent<Engine::Image>();
    Engine::SpritePtr picture = OfferIcon(cat[0], k);
    GameObject* icon = Element(buy->transform(), "Icon", {0.5f, 0.5f}, {0, 70}, picture->size);
    item->icon = ImageOn(icon, picture);
    item->text = Caption(buy->transform(), "Text", {0.5f, 0.5f}, {0, -95}, {260, 110}, texts[k], 34);
    item->price = Caption(buy->transform(), "Price", {0.5f, 0.5f}, {0, -180}, {260, 50}, "", 40);
    item->price->color = {1, 0.85f, 0.35f, 1};
    widget->SetActive(false);
    into.emplace_back(item);
  }
}

void BuildShop(Transform* canvas, Game::Menu::Loading* loading) {
  GameObject* root = Stretch(canvas, "Shop");
  root->SetActive(false);
  auto* shop = root->AddComponent<StageShop>();
  GameObject* body = Element(root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {1040, 1300});
  ImageOn(body, nullptr, kPanel, true);
  Caption(body->transform(), "Title", {0.5f, 0.5f}, {0, 560}, {900, 100}, "Shop", 64);

  GameObject* souls = Element(body->transform(), "Souls", {0.5f, 0.5f}, {300, 460}, {360, 80});
  shop->transSouls = souls;
  shop->souls = souls->AddComponent<Game::UI::SoulCountor>();
  ImageOn(Element(souls->transform(), "Icon", {0, 0.5f}, {40, 0}, {52, 52}), Engine::Sprite::Circle("Soul", 52, {0.55f, 0.9f, 1, 1}));
  // The label starts with the current soul count, so the right number is there before the counter
  // first changes it.
  shop->souls->soul = Label(souls->transform(), "Number", Game::Thousands(Game::GameData::Share()->player.soul), 44,
                            {-80, 0}, Engine::TextAnchor::MiddleLeft);
  // The icon covers 14 to 66 from the row's left edge, so the number is shifted to the right to
  // make room for it.
  Engine::RectTransform::Of(shop->souls->soul->gameObject())->SetAnchoredPosition({40, 0});

  // The columns are centred at -340, 0 and 340 and each is 280 wide. That leaves 60 between them
  // and spans -480 to 480 of the 1040 wide panel.
  BuildItems(body->transform(), shop, "A", -340, kItemsA, shop->ItemsA);
  BuildItems(body->transform(), shop, "B", 0, kItemsB, shop->ItemsB);
  BuildItems(body->transform(), shop, "C", 340, kItemsC, shop->ItemsC);

  // The re-roll, shown by the loading scene when online; dimmed once an advert was used.
  GameObject* exchange = Element(body->transform(), "Exchange", {0.5f, 0.5f}, {0, -300}, {520, 140});
  ButtonBox(exchange->transform(), "AdsExchange", {0.5f, 0.5f}, {0, 0}, {520, 140}, {0.55f, 0.35f, 0.6f, 1},
            "New offers (video)", 40)
      ->onClick.AddListener(shop, &StageShop::OnClick_AdsExchange);
  // Lies over the re-roll button and takes presses even while its colour is clear. Switching it on
  // is therefore enough to block the button; it has to be made after the button to lie above it.
  GameObject* dim = Element(exchange->transform(), "DimAds", {0.5f, 0.5f}, {0, 0}, {520, 140});
  shop->dimAds = ImageOn(dim, nullptr, Color::Clear(), true);
  dim->SetActive(false);
  shop->fadeExchange = Fader(exchange);
  exchange->SetActive(false);

  // The way out whenever no purchase is under way (also after one the server refused).
  Engine::Button* leave = ButtonBox(body->transform(), "Shop Leave", {0.5f, 0.5f}, {0, -500}, {420, 110}, kButton,
                                    "Next stage", 40);
  leave->onClick.AddListener(shop, &StageShop::OnClick_Leave);
  // The shop gets the object so that it can show the button at the right moment; until then it is
  // inactive.
  shop->leave = leave->gameObject();
  leave->gameObject()->SetActive(false);

  // Made after the panel and before the pop-up, so the veil lies over the offers but under the
  // question. It starts with alpha 0 and blur 0, so switching it on does not change the picture at
  // once.
  GameObject* blur = Stretch(root->transform(), "Blur");
  Engine::Image* veil = ImageOn(blur, nullptr, {0.12f, 0.12f, 0.2f, 0});
  auto* backdrop = blur->AddComponent<Game::UI::Blur>();
  backdrop->image = veil;
  // The material is created for this veil, so changing its blur touches no other image.
  backdrop->blurMat = std::make_shared<Engine::Material>("Blur");
  backdrop->blur = 0;
  backdrop->speed = 6;
  blur->AddComponent<BlurLook>()->image = veil;
  shop->blur = backdrop;
  blur->SetActive(false);

  GameObject* pop = Element(root->transform(), "PopNext", {0.5f, 0.5f}, {0, 0}, {860, 600});
  GameObject* popBody = Element(pop->transform(), "Body", {0.5f, 0.5f}, {0, 0}, {860, 600});
  ImageOn(popBody, nullptr, kPanel, true);
  Caption(popBody->transform(), "Question", {0.5f, 0.5f}, {0, 170}, {800, 100}, "One more for a video?", 52);
  ButtonBox(popBody->transform(), "AdsExtra", {0.5f, 0.5f}, {0, 0}, {560, 140}, {0.55f, 0.35f, 0.6f, 1},
            "One more (video)", 44)
      ->onClick.AddListener(shop, &StageShop::OnClick_AdsExtra);
  // Has the same caption as the button on the shop panel but calls NoWait instead of
  // OnClick_Leave. The two objects also have different names, so a lookup by name can tell them
  // apart.
  ButtonBox(popBody->transform(), "Leave", {0.5f, 0.5f}, {0, -190}, {560, 140}, kButton, "Next stage", 44)
      ->onClick.AddListener(shop, &StageShop::NoWait);
  shop->fadePop = Fader(pop, popBody->transform());
  shop->popNext = pop;
  pop->SetActive(false);

  // Made after the pop-up, so while it is active it dims the whole shop and takes the presses
  // meant for any button below it.
  GameObject* mask = Stretch(root->transform(), "AdsMask");
  ImageOn(mask, nullptr, {0, 0, 0, 0.5f}, true);
  shop->adsMask = mask;
  mask->SetActive(false);

  // This cover belongs to the shop and can only be seen while the shop is active; the scene's own
  // BlackCover is a separate object under the canvas.
  shop->blackCover = Cover(root->transform(), "ShopCover");
  root->AddComponent<Engine::AudioSource>()->SetOutput(Engine::AudioGroup::Effects);
  shop->sfx = root->AddComponent<Sfx>();
  shop->audioButton = Blip("Button", 880, 0.08f);
  loading->shop = root;
}

}  // namespace

void BuildLoadingScene() {
  GameObject* camera = MainCamera({0.05f, 0.05f, 0.08f, 1})->gameObject();
  // The card's glow: a warmer, brighter picture while it shows.
  auto* glow = camera->AddComponent<Engine::PostProcessBehaviour>();
  glow->profile = std::make_shared<Engine::PostProcessProfile>();
  glow->profile->colorGrading.settings.basic.postExposure = 0.3f;
  glow->profile->colorGrading.settings.basic.temperature = 10;
  // The glow starts off and is handed to Loading as cameraEffect, so the picture stays plain until
  // that component enables it.
  glow->SetEnabled(false);

  // Built inactive, so the alpha groups and fades wake with their children in place.
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->SetActive(false);
  canvas->AddComponent<Engine::Canvas>();
  GameObject* host = GameObject::Create("Loading", canvas->transform());
  // The component sits inside the inactive canvas, so it does not wake until the fields set here
  // and in the build functions are filled.
  auto* loading = host->AddComponent<Game::Menu::Loading>();
  // The target is fixed at this moment; changing nextStage after the build does not change which
  // battle scene is loaded.
  loading->scene = Game::Menu::Loading::BattleScene(Game::GameData::Share()->nextStage);
  loading->isBattle = true;
  loading->cameraEffect = glow;
  BuildCard(canvas->transform(), loading);
  BuildChooser(canvas->transform(), loading);
  BuildShop(canvas->transform(), loading);
  // Relies on BuildShop having set loading->shop, so it cannot move above that call.
  loading->shopMan = loading->shop->GetComponent<StageShop>();
  // Made after the card, chooser and shop so that it can cover all of them.
  loading->blackCover = Cover(canvas->transform(), "BlackCover");
  // Must stay the last step: this is where the components wake. The chooser, the shop and the
  // covers are inactive themselves and sleep on until they are shown.
  canvas->SetActive(true);
}

void RegisterLoadingScene() { Engine::SceneManager::Register(kLoadingScenePath, &BuildLoadingScene); }

}  // namespace Content
