/*
 * Turns the JSON text of each table into records and checks that they fit together. A text is
 * fetched from the source, parsed, required to be an array and read element by element through
 * ElementReader; the finished tables are then checked against one another. Fetching, parsing and
 * reading stop at the first failure, while the checks go on and gather every problem they find.
 * All steps report through the shared _errors, and a load succeeds when it added none. Load must
 * come before LoadHard and LoadEndless, because it collects the enemy keys their lists are checked
 * against.
 */
#include "game/data/game_data_loader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iomanip>
#include <locale>
#include <sstream>
#include <unordered_map>

#include "engine/core/safe_text.h"
#include "game/data/data_number.h"
#include "game/data/index_list.h"
#include "game/data/json_text_value.h"

namespace game {

namespace {

// Each name is both what the source is asked for and the start of every error about that table.
constexpr const char* kHardStagesName = "Modes/Hard/StageEnemyData";
constexpr const char* kEndlessTiersName = "Modes/Endless/EndlessStageData";

// The order is shared: position i here is position i in Load's `texts` and `roots`, and the
// ReadTable calls there pick each table by that number. Reordering the names means changing those
// calls too.
constexpr std::array<std::string_view, 4> kResourceNames = {"EnemyData", "PieceData", "PickerItemData",
                                                            "StageEnemyData"};

// Outside text in a message: bad bytes escaped, a long text cut.
std::string Quote(std::string_view text) {
  return engine::QuoteText(text);
}

// How a value is shown in a message: scalars by their text, containers by their kind.
std::string Describe(const JsonTextValue& v) {
  switch (v.GetKind()) {
    case JsonTextValue::Kind::String:
    case JsonTextValue::Kind::Number:
      return Quote(v.Text());
    case JsonTextValue::Kind::Bool:
      return v.Text();
    case JsonTextValue::Kind::Array:
      return "an array";
    case JsonTextValue::Kind::Object:
      return "an object";
    // Reached for a null element or a null root; a null member is reported by Present before it
    // could be described.
    case JsonTextValue::Kind::Null:
      break;
  }
  return "null";
}

// The usual ranges of prices and rewards, and of the gap between spawns (an hour).
constexpr std::int32_t kMaxGold = 1000000;
// For the campaign and shop tables a value beyond these two limits is a warning and is played as
// written; in an Endless tier it is an error that refuses the mode.
constexpr double kMaxSpawnGapSec = 3600.0;

// A number as a message shows it: integers without a fraction.
std::string FormatNumber(double v) {
  std::ostringstream out;
  // The classic locale keeps '.' as the decimal point and adds no digit grouping, whatever the
  // device's locale.
  out.imbue(std::locale::classic());
  // Fifteen significant digits show 0.1 as "0.1" and not with its binary rounding tail, and 3600.0
  // as "3600".
  out << std::setprecision(15) << v;
  return out.str();
}

// Gives for example `PieceData[7]`, where 7 is the element's position in the array counted from 0,
// not a key or a stage number.
std::string ElementPath(std::string_view resource, std::size_t index) {
  std::string p(resource);
  p += '[';
  p += std::to_string(index);
  p += ']';
  return p;
}

// Gives for example `PieceData[7].Level: `. The colon and space are included, so callers append
// the offending value or the complaint directly.
std::string MemberPath(std::string_view resource, std::size_t index, std::string_view member) {
  std::string p = ElementPath(resource, index);
  p += '.';
  p += member;
  p += ": ";
  return p;
}

// The first record of each key, the one every lookup returns; later ones get a warning.
template <class Record, class KeyFn>
std::unordered_map<std::string_view, std::size_t> IndexByKey(const std::vector<Record>& records,
                                                             std::string_view resource,
                                                             std::string_view member, KeyFn key,
                                                             std::vector<std::string>& warnings) {
  // The keys are views into the records, so the vector must not change while the index is in use.
  // For the same reason `key` has to return a view: a lambda returning the string by value would
  // leave the index pointing at destroyed temporaries.
  std::unordered_map<std::string_view, std::size_t> index;
  index.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    // emplace leaves an existing entry alone, so the first position wins. With the same key at 0
    // and 3, the index keeps 0 and the warning names element 3.
    const auto [it, fresh] = index.emplace(key(records[i]), i);
    if (!fresh)
      warnings.push_back(MemberPath(resource, i, member) + Quote(key(records[i])) + " repeats the key of " +
                         ElementPath(resource, it->second) + ", which every lookup returns");
  }
  return index;
}

// Reads the members of one table element; the first failure is kept in `error`.
class ElementReader {
 public:
  // Keeps references and a view, not copies: the table name, the parsed element and the error list
  // must outlive the reader. ReadTable makes one reader per element. Each reading method adds one
  // error when it fails and returns false, which lets the Read functions chain them with &&.
  ElementReader(std::string_view resource, std::size_t index, const JsonTextValue& element,
                std::vector<std::string>& errors)
      : _resource(resource), _index(index), _element(element), _errors(errors) {}

  // Called first by each Read function, so an element such as 5 is reported as a whole before any
  // member is looked up.
  bool IsObject() {
    if (_element.GetKind() == JsonTextValue::Kind::Object) return true;
    _errors.push_back(ElementPath(_resource, _index) + ": " + Describe(_element) + " is not an object");
    return false;
  }

  // A JSON number is accepted as text too: a Fusion written as 0 without quotes still becomes "0",
  // the value CheckTables takes to mean no spawn. Booleans, arrays and objects are refused.
  bool Text(std::string_view member, std::string& out) {
    const JsonTextValue* v = Present(member);
    if (!v) return false;
    if (!IsScalarText(*v)) return Fail(member, Describe(*v) + " is not text");
    out = v->Text();
    return true;
  }

  // Reads 5 and "5" alike. "2147483648" is reported as out of range, while "2.0" is not an
  // integer. On failure `out` keeps its former value, since the parser writes it only on success.
  bool Int(std::string_view member, std::int32_t& out) {
    const JsonTextValue* v = Present(member);
    if (!v) return false;
    const DataNumberResult r = IsScalarText(*v) ? ParseDataInt(v->Text(), out) : DataNumberResult::NotANumber;
    if (r == DataNumberResult::OutOfRange)
      return Fail(member, Describe(*v) + " is outside the 32-bit integer range");
    if (r != DataNumberResult::Ok) return Fail(member, Describe(*v) + " is not an integer");
    return true;
  }

  // The range error is for plain digits beyond a double. An exponent form such as 1e3 is refused
  // as not a decimal number, even when JSON itself allows it.
  bool Double(std::string_view member, double& out) {
    const JsonTextValue* v = Present(member);
    if (!v) return false;
    const DataNumberResult r =
        IsScalarText(*v) ? ParseDataDouble(v->Text(), out) : DataNumberResult::NotANumber;
    if (r == DataNumberResult::OutOfRange) return Fail(member, Describe(*v) + " is too large");
    if (r != DataNumberResult::Ok) return Fail(member, Describe(*v) + " is not a decimal number");
    return true;
  }

 private:
  // A member's value is taken by its text: a JSON string as written, a JSON number by its digits.
  static bool IsScalarText(const JsonTextValue& v) {
    return v.GetKind() == JsonTextValue::Kind::String || v.GetKind() == JsonTextValue::Kind::Number;
  }

  // Tells a missing member from one that is null. The error is already recorded when it returns
  // nullptr, so callers just return false and add nothing.
  const JsonTextValue* Present(std::string_view member) {
    const JsonTextValue* v = _element.Member(member);
    if (!v) {
      Fail(member, "is missing");
      return nullptr;
    }
    if (v->GetKind() == JsonTextValue::Kind::Null) {
      Fail(member, "is null");
      return nullptr;
    }
    return v;
  }

  // The result is false in every case, so a caller can record the error and leave in one
  // statement.
  bool Fail(std::string_view member, const std::string& what) {
    _errors.push_back(MemberPath(_resource, _index, member) + what);
    return false;
  }

  std::string_view _resource;
  std::size_t _index;
  const JsonTextValue& _element;
  std::vector<std::string>& _errors;
};

// The && chain stops at the first failure, so an element with both a bad HP and a bad Speed
// reports just HP. The order of the calls decides which error shows.
bool ReadEnemy(ElementReader& r, EnemyData& e) {
  return r.IsObject() && r.Text("EnemyIdx", e.EnemyIdx) && r.Text("SpritePath", e.SpritePath) &&
         r.Text("Fusion", e.Fusion) && r.Double("HP", e.HP) && r.Double("Speed", e.Speed) &&
         r.Double("Scale", e.Scale);
}

bool ReadPiece(ElementReader& r, PieceData& p) {
  return r.IsObject() && r.Text("PieceIdx", p.PieceIdx) && r.Text("NextPiece", p.NextPiece) &&
         r.Text("Color", p.Color) && r.Text("Shape", p.Shape) && r.Int("Level", p.Level);
}

bool ReadPickerItem(ElementReader& r, PickerItemData& p) {
  return r.IsObject() && r.Text("PieceIdx", p.PieceIdx) && r.Int("Gold", p.Gold);
}

// Checks the form of the values alone; their ranges, the enemy keys and the rising FromStage are
// checked by LoadEndless once every tier has been read.
bool ReadEndlessTier(ElementReader& r, EndlessStageData& t) {
  return r.IsObject() && r.Int("FromStage", t.FromStage) && r.Text("Enemys", t.Enemys) &&
         r.Text("Boss", t.Boss) && r.Double("Count", t.Count) && r.Double("CountPerStage", t.CountPerStage) &&
         r.Double("HpScale", t.HpScale) && r.Double("HpPerStage", t.HpPerStage) &&
         r.Double("SpawnGapSec", t.SpawnGapSec) && r.Int("RewardGold", t.RewardGold) &&
         r.Int("OfferLevel", t.OfferLevel);
}

// Serves the campaign and Hard. It does not read HpScale or OfferLevel, so those keep the values a
// new StageEnemyData starts with; EndlessStageGenerator sets them for its stages.
bool ReadStage(ElementReader& r, StageEnemyData& s) {
  return r.IsObject() && r.Int("Stage", s.Stage) && r.Text("Enemys", s.Enemys) &&
         r.Double("SpawnGapSec", s.SpawnGapSec) && r.Int("RewardGold", s.RewardGold);
}

// Builds a record from every element in order and appends it; stops at the first bad element.
template <class Record, class ReadFn>
bool ReadTable(std::string_view resource, const JsonTextValue& array, std::vector<Record>& out, ReadFn read,
               std::vector<std::string>& errors) {
  // An empty array reads as success here. Where a table must have records, the later checks report
  // it.
  const std::vector<JsonTextValue>& elements = array.Children();
  for (std::size_t i = 0; i < elements.size(); ++i) {
    ElementReader reader(resource, i, elements[i], errors);
    // Filled apart from `out`, so a half-read record is never appended. The records before a bad
    // element do stay in `out`, so a caller must go by the result and not by the table's size.
    Record record;
    if (!read(reader, record)) return false;
    out.push_back(std::move(record));
  }
  return true;
}

}  // namespace

// The records go straight into the caller's four vectors, which must outlive the loader.
GameDataLoader::GameDataLoader(std::vector<EnemyData>& enemies, std::vector<PieceData>& pieces,
                               std::vector<PickerItemData>& items, std::vector<StageEnemyData>& stages)
    : _enemies(enemies), _pieces(pieces), _items(items), _stages(stages) {
}

// Works in passes: fetch all four texts, parse all four, then read the records. A missing or
// malformed text is thus found before anything is appended to the tables.
bool GameDataLoader::Load(const DataTextSource& source) {
  // Success is judged by growth of the list, since CheckTables reports through _errors and returns
  // nothing.
  const std::size_t errorsBefore = _errors.size();

  std::array<std::optional<std::string>, 4> texts;
  for (std::size_t i = 0; i < kResourceNames.size(); ++i) {
    if (source) texts[i] = source(kResourceNames[i]);
    if (!texts[i]) {
      // Must be asked right after the failed fetch: DataManager's reason comes from the last error
      // of the resources, which a further request could replace.
      const std::string why = _missingReason ? _missingReason() : std::string();
      _errors.push_back(std::string(kResourceNames[i]) + ": " + (why.empty() ? "resource not found" : why));
      return false;
    }
  }

  std::array<JsonTextValue, 4> roots;
  for (std::size_t i = 0; i < kResourceNames.size(); ++i) {
    std::string parseError;
    std::optional<JsonTextValue> root = JsonTextValue::Parse(*texts[i], parseError);
    if (!root) {
      _errors.push_back(std::string(kResourceNames[i]) + ": invalid JSON: " + parseError);
      return false;
    }
    if (root->GetKind() != JsonTextValue::Kind::Array) {
      _errors.push_back(std::string(kResourceNames[i]) + ": the text is " + Describe(*root) +
                        ", not an array");
      return false;
    }
    roots[i] = std::move(*root);
  }

  // The || chain stops at the first table that cannot be read and skips CheckTables. Checked
  // against a partly read table, valid references would be reported as unknown kinds.
  if (!ReadTable(kResourceNames[0], roots[0], _enemies, ReadEnemy, _errors) ||
      !ReadTable(kResourceNames[1], roots[1], _pieces, ReadPiece, _errors) ||
      !ReadTable(kResourceNames[2], roots[2], _items, ReadPickerItem, _errors) ||
      !ReadTable(kResourceNames[3], roots[3], _stages, ReadStage, _errors))
    return false;

  CheckTables();
  return _errors.size() == errorsBefore;
}

// Problems that would break a run become errors; repeated keys and unusual values become warnings,
// which leave the load successful. Nothing here stops early, so one start lists all of them.
void GameDataLoader::CheckTables() {
  // Keys are looked up in an index built once: a table of many records naming one another is
  // checked in linear time.
  const auto enemyIndex = IndexByKey(
      _enemies, "EnemyData", "EnemyIdx", [](const EnemyData& e) -> std::string_view { return e.EnemyIdx; },
      _warnings);
  const auto pieceIndex = IndexByKey(
      _pieces, "PieceData", "PieceIdx", [](const PieceData& p) -> std::string_view { return p.PieceIdx; },
      _warnings);
  // Run for its warnings about repeated items; the index itself is not needed.
  IndexByKey(
      _items, "PickerItemData", "PieceIdx",
      [](const PickerItemData& p) -> std::string_view { return p.PieceIdx; }, _warnings);
  // Kept beyond this call for NoEnemy, which CheckStages uses at the end of this method and the
  // mode loads use later.
  _enemyKeys.clear();
  for (const auto& [key, index] : enemyIndex) _enemyKeys.insert(key);
  const auto hasEnemy = [&](std::string_view key) { return enemyIndex.count(key) != 0; };
  const auto hasPiece = [&](std::string_view key) { return pieceIndex.count(key) != 0; };
  auto noEnemy = [&](const std::string& path, std::string_view list) {
    IndexList(list).ForEach([&](std::string_view key) {
      if (!hasEnemy(key)) _errors.push_back(path + Quote(key) + " is not an enemy kind");
    });
  };
  // A speed of 0 or less never brings an enemy to the end of the path: the stage would never end. So
  // does one too small for the float an enemy holds it in.
  for (std::size_t i = 0; i < _enemies.size(); ++i) {
    // The test is made on the float: a positive speed below the smallest float, such as 1e-50
    // written out in digits, becomes 0 there and gets the "too small" message.
    const double speed = _enemies[i].Speed;
    if (!(DataFloat(speed) > 0.0f))
      _errors.push_back(MemberPath("EnemyData", i, "Speed") + engine::SafeText(FormatNumber(speed)) +
                        (speed > 0.0 ? " is too small to move" : " is not above 0"));
  }
  // Values a run plays with but a table seldom means: gold stops at the ends of int, a gap below 0 waits
  // nothing, a longer one is a long wait, an enemy of scale 0 or less is drawn at no size or mirrored.
  const auto unusual = [this](std::string_view resource, std::size_t i, std::string_view member, double v,
                              bool usual, const char* range) {
    // The caller decides `usual`, and `range` is just the text shown. A changed limit therefore
    // needs its text changed as well, here and in kGoldRange.
    if (!usual)
      _warnings.push_back(MemberPath(resource, i, member) + engine::SafeText(FormatNumber(v)) +
                          " is outside the usual range (" + range + "); played as written");
  };
  constexpr const char* kGoldRange = "0 to 1000000";
  for (std::size_t i = 0; i < _enemies.size(); ++i)
    unusual("EnemyData", i, "Scale", _enemies[i].Scale, _enemies[i].Scale > 0.0, "above 0");
  for (std::size_t i = 0; i < _items.size(); ++i)
    unusual("PickerItemData", i, "Gold", _items[i].Gold, _items[i].Gold >= 0 && _items[i].Gold <= kMaxGold,
            kGoldRange);
  for (std::size_t i = 0; i < _stages.size(); ++i) {
    const double gap = _stages[i].SpawnGapSec;
    unusual("StageEnemyData", i, "SpawnGapSec", gap, gap >= 0.0 && gap <= kMaxSpawnGapSec, "0 to 3600");
    unusual("StageEnemyData", i, "RewardGold", _stages[i].RewardGold,
            _stages[i].RewardGold >= 0 && _stages[i].RewardGold <= kMaxGold, kGoldRange);
  }

  // Skipped only when the whole text is "0". In a longer list every key, "0" included, must be an
  // enemy kind.
  for (std::size_t i = 0; i < _enemies.size(); ++i)
    if (_enemies[i].Fusion != "0") noEnemy(MemberPath("EnemyData", i, "Fusion"), _enemies[i].Fusion);

  // A level-3 kind merges no further, so its NextPiece is never read.
  for (std::size_t i = 0; i < _pieces.size(); ++i)
    if (_pieces[i].Level < 3 && !hasPiece(_pieces[i].NextPiece))
      _errors.push_back(MemberPath("PieceData", i, "NextPiece") + Quote(_pieces[i].NextPiece) +
                        " is not a piece kind");

  if (_items.empty()) _errors.emplace_back("PickerItemData: the shop table is empty");
  for (std::size_t i = 0; i < _items.size(); ++i)
    if (!hasPiece(_items[i].PieceIdx))
      _errors.push_back(MemberPath("PickerItemData", i, "PieceIdx") + Quote(_items[i].PieceIdx) +
                        " is not a piece kind");

  // Comes after _enemyKeys is filled; with the set still empty, every enemy of every stage would
  // be reported as unknown.
  CheckStages("StageEnemyData", _stages);
}

// Shared by the campaign and Hard. Three records numbered 1, 3 and 3 give two errors: element 2
// repeats the number held by element 1, and stage 2 has no record.
void GameDataLoader::CheckStages(std::string_view resource, const std::vector<StageEnemyData>& stages) {
  const std::string name(resource);
  // The number of stage records is the number of stages of a run, so they must be 1 to N, each once.
  const std::size_t count = stages.size();
  if (count == 0) _errors.push_back(name + ": the table has no stages");
  // The value `count` marks a free number, as no element has that index. Slot 0 is unused, so
  // stage numbers index the vector directly.
  std::vector<std::size_t> holder(count + 1, count);  // element index holding each stage number
  for (std::size_t i = 0; i < count; ++i) {
    const std::int32_t stage = stages[i].Stage;
    const std::string path = MemberPath(resource, i, "Stage");
    // The test for below 1 comes first, so a negative number is never converted to an unsigned
    // one; past this branch the number is a valid index into `holder`.
    if (stage < 1 || static_cast<std::size_t>(stage) > count) {
      _errors.push_back(path + std::to_string(stage) + " is not between 1 and " + std::to_string(count));
    } else if (holder[static_cast<std::size_t>(stage)] != count) {
      _errors.push_back(path + std::to_string(stage) + " is already the number of " +
                        ElementPath(resource, holder[static_cast<std::size_t>(stage)]));
    } else {
      holder[static_cast<std::size_t>(stage)] = i;
    }
  }
  for (std::size_t n = 1; n <= count; ++n)
    if (holder[n] == count) _errors.push_back(name + ": no record for stage " + std::to_string(n));
  for (std::size_t i = 0; i < count; ++i) NoEnemy(MemberPath(resource, i, "Enemys"), stages[i].Enemys);
}

// Despite the name, it reports each key of the list that is not a known enemy kind, one error per
// key. It relies on the keys CheckTables collected.
void GameDataLoader::NoEnemy(const std::string& path, std::string_view list) {
  IndexList(list).ForEach([&](std::string_view key) {
    if (_enemyKeys.count(key) == 0) _errors.push_back(path + Quote(key) + " is not an enemy kind");
  });
}

// Fetches and parses one mode table with the same messages as Load. Each nullopt has its error
// already recorded, so callers need add none.
std::optional<JsonTextValue> GameDataLoader::ReadArray(const DataTextSource& source, std::string_view name) {
  std::optional<std::string> text = source ? source(name) : std::nullopt;
  if (!text) {
    const std::string why = _missingReason ? _missingReason() : std::string();
    _errors.push_back(std::string(name) + ": " + (why.empty() ? "resource not found" : why));
    return std::nullopt;
  }
  std::string parseError;
  std::optional<JsonTextValue> value = JsonTextValue::Parse(*text, parseError);
  if (!value) {
    _errors.push_back(std::string(name) + ": invalid JSON: " + parseError);
    return std::nullopt;
  }
  if (value->GetKind() != JsonTextValue::Kind::Array) {
    _errors.push_back(std::string(name) + ": the text is " + Describe(*value) + ", not an array");
    return std::nullopt;
  }
  return value;
}

// Hard's waves are checked against the campaign's enemy keys. If the array cannot be read in full,
// CheckStages is skipped, so missing stages are not reported on top of the read error; records
// read before that stay in `hardStages`.
bool GameDataLoader::LoadHard(const DataTextSource& source, std::vector<StageEnemyData>& hardStages) {
  const std::size_t errorsBefore = _errors.size();
  if (const std::optional<JsonTextValue> hard = ReadArray(source, kHardStagesName);
      hard && ReadTable(kHardStagesName, *hard, hardStages, ReadStage, _errors))
    CheckStages(kHardStagesName, hardStages);
  return _errors.size() == errorsBefore;
}

bool GameDataLoader::LoadEndless(const DataTextSource& source, std::vector<EndlessStageData>& endlessTiers) {
  const std::size_t errorsBefore = _errors.size();
  const std::optional<JsonTextValue> endless = ReadArray(source, kEndlessTiersName);
  // Leaves before the checks below, which would otherwise judge an incomplete list of tiers.
  if (!endless || !ReadTable(kEndlessTiersName, *endless, endlessTiers, ReadEndlessTier, _errors))
    return false;
  if (endlessTiers.empty()) _errors.push_back(std::string(kEndlessTiersName) + ": the table has no tiers");
  // Tiers count their stages after the campaign's last: the first takes over there (1), each later
  // one starts after the one before. So the tiers fit any campaign's length.
  std::int32_t after = 0;
  for (std::size_t i = 0; i < endlessTiers.size(); ++i) {
    const EndlessStageData& t = endlessTiers[i];
    // Builds the path of a member of the current tier, so each check below just adds its value and
    // complaint.
    auto member = [&](std::string_view m) { return MemberPath(kEndlessTiersName, i, m); };
    if (i == 0 && t.FromStage != after + 1)
      _errors.push_back(member("FromStage") + std::to_string(t.FromStage) +
                        " is not 1, the first stage after the campaign's last");
    else if (i > 0 && t.FromStage <= after)
      _errors.push_back(member("FromStage") + std::to_string(t.FromStage) + " does not come after " +
                        std::to_string(after));
    // Taking the maximum keeps one low tier from lowering the bar. For 1, 20, 5, 10 both 5 and 10
    // are refused as not after 20. EndlessStageGenerator takes the last tier whose FromStage has
    // been reached, which is the right one only when they rise.
    after = std::max(after, t.FromStage);
    NoEnemy(member("Enemys"), t.Enemys);
    NoEnemy(member("Boss"), t.Boss);
    if (!(t.Count >= 1.0)) _errors.push_back(member("Count") + FormatNumber(t.Count) + " is below 1");
    if (!(t.CountPerStage >= 0.0))
      _errors.push_back(member("CountPerStage") + FormatNumber(t.CountPerStage) + " is below 0");
    // Together with the rule that HpPerStage is not below 0, this keeps the scale positive
    // throughout a tier: 1.5 with a step of 0.1 is 2.5 ten stages on.
    if (!(t.HpScale > 0.0))
      _errors.push_back(member("HpScale") + FormatNumber(t.HpScale) + " is not above 0");
    if (!(t.HpPerStage >= 0.0))
      _errors.push_back(member("HpPerStage") + FormatNumber(t.HpPerStage) + " is below 0");
    if (!(t.SpawnGapSec >= 0.0 && t.SpawnGapSec <= kMaxSpawnGapSec))
      _errors.push_back(member("SpawnGapSec") + FormatNumber(t.SpawnGapSec) + " is not from 0 to 3600");
    // Level 3 is the top because BuildMergedOffers makes offers for levels 2 and 3 and none
    // beyond.
    if (t.OfferLevel < 1 || t.OfferLevel > 3)
      _errors.push_back(member("OfferLevel") + std::to_string(t.OfferLevel) + " is not a level from 1 to 3");
    if (t.RewardGold < 0 || t.RewardGold > kMaxGold)
      _errors.push_back(member("RewardGold") + std::to_string(t.RewardGold) + " is not from 0 to 1000000");
  }
  return _errors.size() == errorsBefore;
}

}  // namespace game
