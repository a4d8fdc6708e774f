// The rocks of the mine scene: building them, breaking one, its drops, and the mine level they raise.
#include <algorithm>
#include <climits>

#include "engine/core/action.h"
#include "game/mine/MineLevel.h"
#include "game/mine/MineScene.h"
#include "game/mine/RockLayout.h"
#include "game/rules/GemRecords.h"
#include "game/save/Counters.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/save/StoreKeys.h"
#include "game/services/Feedback.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"
#include "game/services/Sound.h"

namespace {

constexpr int kRockZ = 5;
constexpr int kCostLabelZ = 6;
constexpr int kCostSize = 23;
constexpr engine::Color kCostColour{3, 200, 200};
constexpr const char* kCostLabelPrefix = "lbR";
constexpr int kGemDropZ = 4;
constexpr int kMaterialDropZ = 9;
constexpr float kGemDropHeight = 0.55f;  // of the rock's height
constexpr float kMaterialDropHeight = 0.85f;
constexpr float kDropRise = 30;
constexpr double kRockRemovalSeconds = 2.0;
constexpr double kDoubleDropSeconds = 0.8;
// A gem of rolled level 2 therefore gives 6 experience.
constexpr int kGemExperiencePerLevel = 3;

// A break answers with the rock splitting, stone chips, a jolt of the rocks and a crack.
constexpr float kRockSplitAt = 0.5f;
constexpr int kRockPiecesZ = 7;
constexpr engine::Color kStoneChips{96, 88, 80};
constexpr float kChipsWidth = 1.1f;  // of the rock's cell
constexpr float kRocksJolt = 2.5f;
// A level gained: the level pops and throws gold sparks.
constexpr engine::Color kLevelSparks{255, 215, 80};
constexpr float kLevelSparksWidth = 40;
constexpr float kLevelPop = 1.6f;
constexpr int kLevelSparksZ = 30;

// A rock's name: index, mine level, index again, cost.
constexpr std::size_t kRockIndexField = 0;
// breakRock wants more fields than this index, so a name with fewer than four is ignored.
constexpr std::size_t kRockCostField = 3;

}  // namespace

// Whether the positions exist yet, not the resume flag, tells the first build from a rebuild. The
// flag only decides if the stored cost is kept.
void MineScene::createRocks(bool resume) {
  if (rockPositions.empty()) {
    rockPositions = RockLayout::positions(W, H);
  } else {
    rockContainer->removeAllChildren();
    // The list has to be emptied before it is loaded below, or the rocks broken earlier would be
    // missing from the new set.
    save(keys::brokenRocks, std::string());
  }
  const int level = mineLevel();
  const std::set<int> broken = RockLayout::brokenRocks(load(keys::brokenRocks));
  const int cost = rockCost(resume, level);
  for (int i = 0; i < RockLayout::kRockCount; ++i)
    if (!broken.count(i)) addRock(i, level, cost);
}

// Returns the energy one rock costs. The fallback of 0 stands for a missing and an out-of-range
// cost alike: with 4 at this level, a stored 6 reads as 0 and is replaced by 4. The store keeps
// the cost before the day bonus, so the bonus is taken off once per call and does not add up over
// several entries.
int MineScene::rockCost(bool resume, int level) {
  const int atLevel = RockLayout::costAtLevel(level);
  // A stored cost above what the level gives cannot come from a refresh; it is made again.
  int cost = resume ? reads.read(keys::rockCost, 0, atLevel, 0) : 0;
  if (cost == 0) {
    cost = atLevel;
    save(keys::rockCost, cost);
  }
  // A day bonus never turns the cost into a gain.
  return std::max(0, cost - load(keys::dayEnergyBonus));
}

void MineScene::addRock(int index, int level, int cost) {
  const engine::Size cell = RockLayout::cellSize(W, H);
  auto rock = makeButton("img/icon/btBtM.png");
  layout::stretchTo(*rock, cell.width, cell.height);
  rock->setPosition(rockPositions[static_cast<std::size_t>(index)]);
  rock->setTag(kTagRock);
  // The cost travels in the name, so breakRock charges what the label shows even if the level has
  // risen since. Rock 4 at level 2 with cost 3 is named "4|2|4|3".
  rock->setName(formatText("%d|%d|%d|%d", index, level, index, cost));
  rockContainer->addChild(rock, kRockZ);

  auto label = makeLabel(formatText("%d", cost), kCostSize);
  label->setPosition(rock->position());
  label->setTextColor(kCostColour);
  // A dark shadow lifts the cost off the grey stone.
  label->enableShadow(engine::kBlack, {2, -2});
  label->setName(formatText("%s%d", kCostLabelPrefix, index));
  rockContainer->addChild(label, kCostLabelZ);
}

void MineScene::breakRock(engine::Button& rock) {
  const std::vector<std::string> fields = splitList(rock.name());
  const auto index = fields.size() > kRockCostField ? parseLeadingInt(fields[kRockIndexField]) : std::nullopt;
  const auto cost = fields.size() > kRockCostField ? parseLeadingInt(fields[kRockCostField]) : std::nullopt;
  if (!index || !cost) return;
  if (energy->energy() < *cost) {
    showNotice("nEnougE");
    playEffect(sounds::refusal);
    if (energyLabel) feedback::jolt(*energyLabel.get(), kRocksJolt);
    return;
  }
  const engine::Vec2 at = rock.position();
  // Spending also starts the countdown and brings the energy up to date.
  const CountdownChange change = energy->spend(*cost, now());
  showEnergy(change, energy->timeLeft(now()));
  if (sharedRolls->roll(static_cast<float>(load(keys::upgradeDoubleDrop)))) {
    // The second drop only rolls and shows: the rock is gone by then, and after a refresh by
    // advertisement its index belongs to a new rock that keeps its cost.
    runAction(engine::sequence({engine::delay(kDoubleDropSeconds), engine::call([this, at] {
                                  SaveStore::Transaction drop(currentSaveStore());
                                  dropFrom(at);
                                })}));
  }
  dropFrom(at);
  showBreak(rock);
  takeRockAway(rock, *index);
  appendToList(keys::brokenRocks.name, fields[kRockIndexField]);
}

// Rolls one drop and books it; a roll of nothing writes and shows nothing. The odds are read from
// the store on each call, so a second drop already uses a level raised by the first.
void MineScene::dropFrom(engine::Vec2 at) {
  const Drop drop = MineDrops::rollDrop(dropOdds(), *sharedRolls, *mineRolls);
  if (drop.kind == Drop::Kind::Gem) {
    addToCounter(keys::questGems, 1);
    GemRecords& gems = GemRecords::current();
    const std::string picture = gems.createGem();
    showDropPicture(picture, "", at, kGemDropHeight, kGemDropZ);
    // rolledLevel is read after createGem, so the experience goes by its value once the gem is
    // made.
    gainExperience(kGemExperiencePerLevel * gems.rolledLevel);
  } else if (drop.kind == Drop::Kind::Material) {
    addToCounter(keys::questMined, 1);
    const char* name = keys::materials[static_cast<std::size_t>(drop.material)].name;
    showDropPicture(formatText("img/mate/%s.png", name), name, at, kMaterialDropHeight, kMaterialDropZ);
    // Rarer materials teach more: material 0 gives 1 experience, material 9 gives 10.
    gainExperience(drop.material + 1);
    addMaterial(drop.material);
  }
}

void MineScene::showBreak(const engine::Button& rock) {
  playEffect(sounds::rockCrack);
  feedback::splitApart(*rockContainer.get(), rock, kRockSplitAt, kRockPiecesZ);
  feedback::debris(*rockContainer.get(), rock.position(), kChipsWidth * RockLayout::cellSize(W, H).width,
                   kStoneChips, kRockPiecesZ);
  feedback::jolt(*rockContainer.get(), kRocksJolt);
}

void MineScene::showLevelGained() {
  playEffect(sounds::levelUp);
  engine::Label* label = levelLabel.get();
  if (!label) return;
  feedback::pop(*label, label->scaleX(), kLevelPop);
  feedback::debris(*this, label->position(), kLevelSparksWidth, kLevelSparks, kLevelSparksZ);
}

// The cost label goes at once, found by the name addRock gave it, while the rock is only hidden
// and leaves the container two seconds later.
void MineScene::takeRockAway(engine::Button& rock, int index) {
  rockContainer->removeChildByName(formatText("%s%d", kCostLabelPrefix, index));
  rock.setVisible(false);
  rock.runAction(engine::sequence({engine::delay(kRockRemovalSeconds), engine::removeSelf()}));
}

void MineScene::showDropPicture(const std::string& picture, const std::string& name, engine::Vec2 at,
                                float heightShare, int z) {
  auto shown = engine::make<engine::Button>(picture);
  shown->setTouchEnabled(false);
  shown->setName(name);
  shown->setScale(layout::scaleForHeight(*shown, heightShare * RockLayout::cellSize(W, H).height));
  shown->setPosition(at);
  // The picture belongs to the scene, not to the rock container, so emptying the container for new
  // rocks leaves it in place.
  addChild(shown, z);
  shown->runAction(driftAndVanish({at.x, at.y + kDropRise}));
}

void MineScene::addMaterial(int material) {
  const keys::IntKey& key = keys::materials[static_cast<std::size_t>(material)];
  save(key, saturatedSum(reads.read(key, 0, INT_MAX), 1));
}

void MineScene::gainExperience(int gain) {
  const int level = mineLevel();
  const int experience = reads.read(keys::mineExperience, 0, MineLevel::experienceNeeded(level) - 1);
  const LevelProgress progress = MineLevel::addExperience(level, experience, gain);
  if (progress.levelledUp) {
    save(keys::mineLevel, progress.level);
    endRefreshCooldown();
  }
  save(keys::mineExperience, progress.experience);
  showLevel(progress.level, progress.experience);
  if (progress.levelledUp) showLevelGained();
}

void MineScene::refreshRocks() {
  createRocks(false);
  if (refreshButton) refreshButton->setEnabled(false);
  if (refreshCountdownLabel) refreshCountdownLabel->setVisible(true);
  if (adRefreshButton) adRefreshButton->setVisible(true);
  // From here the one-second tick keeps the countdown running; its text is first updated by that
  // tick.
  refreshCoolingDown = true;
  save(keys::refreshDueTime,
       static_cast<int>(std::min<std::int64_t>(now() + kRefreshCooldownSeconds, INT_MAX)));
  // A double drop still waiting is lost with the rocks it came from.
  stopAllActions();
}

DropOdds MineScene::dropOdds() {
  DropOdds odds;
  odds.level = mineLevel();
  // A level that was never stored reads as 0 here but as the key's default above. With no mine
  // upgrade or day bonus either, every material chance is then 0 and the pick ends at copper.
  odds.materialLevel = reads.read(keys::mineLevel, 1, MineLevel::kHighestLevel, 0);
  odds.mineUpgrade = load(keys::upgradeMineChance);
  odds.gemUpgrade = load(keys::upgradeGemChance);
  odds.mineDayBonus = load(keys::dayMineBonus);
  odds.gemDayBonus = load(keys::dayGemBonus);
  return odds;
}

int MineScene::mineLevel() {
  // The upper bound keeps five times the level within an int.
  return reads.read(keys::mineLevel, 1, MineLevel::kHighestLevel);
}
