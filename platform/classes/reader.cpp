// TReader: components, properties, collections and references.
#include "platform/classes/reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <unordered_set>
#include <utility>

#include "platform/classes/classes_errors.h"
#include "platform/classes/collection.h"
#include "platform/classes/component.h"
#include "platform/classes/persistent.h"
#include "platform/classes/reader_depth.h"
#include "platform/classes/value_types.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace platform {

namespace {

bool IsStringType(TValueType t) { return t == vaString || t == vaLString || t == vaWString || t == vaUTF8String; }
// Integers count as floats here because a whole number may be stored in an integer form;
// ReadFloatValue is then given the integer type.
bool IsFloatType(TValueType t) {
  return t == vaExtended || t == vaSingle || t == vaCurrency || t == vaDate || t == vaDouble || IsIntegerType(t);
}

// Bounds are inclusive. ReadOrdinalProp calls this before storing a pkInteger value, so a stored
// 256 is refused for otUByte instead of being cut to 0.
bool InOrdRange(Int64 v, TOrdType type) {
  switch (type) {
    case otSByte: return v >= -128 && v <= 127;
    case otUByte: return v >= 0 && v <= 255;
    case otSWord: return v >= -32768 && v <= 32767;
    case otUWord: return v >= 0 && v <= 65535;
    case otSLong: return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
    // The framework writes unsigned 32-bit values as signed ones.
    case otULong: return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::uint32_t>::max();
  }
  return false;
}

// Sets a component state flag for the life of the object.
class StateScope {
 public:
  // Puts `value` into the referenced pointer and remembers the old one. The destructor restores it
  // on normal exit and on exceptions alike, so nested components unwind owner_ and parent_ in
  // reverse order.
  StateScope(TComponent*& slot, TComponent* value) : slot_(slot), saved_(std::exchange(slot, value)) {}
  ~StateScope() { slot_ = saved_; }
  StateScope(const StateScope&) = delete;
  StateScope& operator=(const StateScope&) = delete;

 private:
  TComponent*& slot_;
  TComponent* saved_;
};

// Every object reachable from `object` through sub-objects and collections.
void CollectReachable(TObject& object, const TClassInfo* declared, std::unordered_set<const TObject*>& out, int depth) {
  // The insert doubles as the visited test: an object met a second time ends the walk there, so
  // cycles of sub-objects terminate.
  if (depth > TReader::kMaxDepth || !out.insert(&object).second) return;
  const TClassInfo* info = ClassInfoOf(object, declared);
  if (!info) return;
  for (const TPropInfo* p : info->AllProps()) {
    if (p->kind == pkObject) {
      if (TObject* sub = p->getObject(object)) CollectReachable(*sub, p->objectClass, out, depth + 1);
    } else if (p->kind == pkCollection) {
      if (auto* c = dynamic_cast<TCollection*>(p->getObject(object))) {
        for (Integer i = 0; i < c->Count(); ++i) CollectReachable(*c->Items(i), nullptr, out, depth + 1);
      }
    }
  }
}

}  // namespace

// Without an OnError handler this returns false, and the callers then throw.
bool TReader::HandleError(const std::string& message) {
  bool handled = false;
  if (OnError) OnError(message, handled);
  return handled;
}

// ReadProperty catches this exception and adds the property name, so the bare text here is enough.
void TReader::InvalidValue(const TPropInfo& prop) { throw EInvalidPropertyValue("Invalid property value"); }

// ---- components ----

std::unique_ptr<TComponent> TReader::ReadRootComponent(TComponent* root) {
  ReadSignature();
  Byte flags;
  Integer childPos;
  // The root's prefix is read only to get past it; neither the flags nor the child position is
  // used for a root.
  ReadPrefix(flags, childPos);
  const std::string className = ReadStr();
  const std::string name = ReadStr();

  std::unique_ptr<TComponent> createdRoot;
  if (!root) {
    const TClassInfo* cls = ClassLookup ? ClassLookup(className) : GetClass(className);
    if (!cls || !cls->CanCreate() || !cls->InheritsFrom(TComponent::StaticClassInfo())) {
      throw EClassNotFound("Class " + className + " not found");
    }
    std::unique_ptr<TPersistent> made = cls->Create();
    auto* component = dynamic_cast<TComponent*>(made.get());
    if (!component) throw EClassNotFound("Class " + className + " not found");
    // Ownership moves from the TPersistent pointer to createdRoot only after the cast has
    // succeeded; before that a throw still frees the object.
    made.release();
    createdRoot.reset(component);
    root = component;
  } else if (!SameText(root->ClassName(), className)) {
    throw EReadError("The stream holds a " + className + ", not a " + root->ClassName());
  }

  root_ = lookupRoot_ = root;
  // Components created below join the root as owner. The parent starts as null and is set by
  // ReadData when it reaches a component's children.
  StateScope ownerScope(owner_, root);
  StateScope parentScope(parent_, nullptr);
  loaded_.clear();
  created_.clear();
  fixups_.clear();
  bool loading = false;
  try {
    root->SetComponentState(csLoading, true);
    root->SetComponentState(csReading, true);
    root->SetName(name);
    loaded_.push_back(root);
    // The root counts as being read, so an entry nested in it that resolves to the root again is
    // refused by ReadComponent.
    reading_.assign(1, root);
    root->ReadState(*this);
    reading_.clear();
    // References wait until every component exists, so a property may name a component that comes
    // later in the stream. This must precede Loaded, which can then rely on resolved references.
    ResolveFixups();
    for (TComponent* c : loaded_) c->SetComponentState(csReading, false);
    loading = true;
    // The list is moved to a local first, so a Loaded method that uses this reader cannot change
    // the vector being walked.
    const std::vector<TComponent*> loaded = std::move(loaded_);
    loaded_.clear();
    for (TComponent* c : loaded) c->Loaded();
  } catch (...) {
    fixups_.clear();
    reading_.clear();
    if (!loading) {
      if (!createdRoot) {
        // loaded_ also holds created components, which the next loop deletes. The set compares
        // addresses only, so those entries are skipped without touching freed memory, and just the
        // components that existed before get their flags cleared.
        const std::unordered_set<TComponent*> created(created_.begin(), created_.end());
        // Reverse order matters: components created inside an inline component come later in
        // created_ than that component, which owns them, so they go first.
        for (auto it = created_.rbegin(); it != created_.rend(); ++it) delete *it;
        for (TComponent* c : loaded_) {
          if (created.count(c)) continue;
          c->SetComponentState(csReading, false);
          c->SetComponentState(csLoading, false);
        }
      }
    }
    loaded_.clear();
    created_.clear();
    createdRoot.reset();
    try {
      // Rethrows the exception being handled just to sort it by type. EReadError and bad_alloc
      // leave unchanged; any other standard exception becomes an EReadError with the same text,
      // after the cleanup is done.
      throw;
    } catch (const EReadError&) {
      throw;
    } catch (const std::bad_alloc&) {
      throw;
    } catch (const std::exception& e) {
      throw EReadError(e.what());
    }
  }
  created_.clear();
  return createdRoot;
}

// Fills one of three targets: the component passed in, an existing one found by name in owner_
// when ffInherited is set, or a newly created one. Returns nullptr only when the class is unknown
// and OnError handled it.
TComponent* TReader::ReadComponent(TComponent* component) {
  ReaderDepth depth;
  Byte flags;
  Integer childPos;
  ReadPrefix(flags, childPos);
  const std::string className = ReadStr();
  const std::string name = ReadStr();

  TComponent* result = component;
  if (!result && (flags & ffInherited)) {
    result = owner_ ? owner_->FindComponent(name) : nullptr;
    if (!result) throw EReadError("Ancestor for '" + name + "' not found");
  }
  if (result) {
    if (!SameText(result->ClassName(), className)) {
      throw EReadError("The stream holds a " + className + ", not a " + result->ClassName());
    }
    // An entry without a name leaves the existing name alone.
    if (!name.empty() && name != result->Name()) result->SetName(name);
  } else {
    const TClassInfo* cls = ClassLookup ? ClassLookup(className) : GetClass(className);
    if (!cls || !cls->CanCreate() || !cls->InheritsFrom(TComponent::StaticClassInfo())) {
      const std::string message = "Class " + className + " not found";
      if (HandleError(message)) {
        // The prefix, class name and component name are already consumed, so only the rest of the
        // entry is to be skipped.
        SkipComponent(false);
        return nullptr;
      }
      throw EClassNotFound(message);
    }
    if (!owner_) throw EReadError("No owner for component " + name);
    std::unique_ptr<TPersistent> made = cls->Create();
    auto* created = dynamic_cast<TComponent*>(made.get());
    if (!created) throw EClassNotFound("Class " + className + " not found");
    created->SetComponentState(csLoading, true);
    created->SetComponentState(csReading, true);
    created->SetName(name);  // before it joins the owner: a clash raises with nothing to undo
    owner_->InsertComponent(created);
    // The smart pointer keeps the component until InsertComponent has returned, so an exception
    // there frees it. From here on the owner has it, and created_ records it for cleanup.
    made.release();
    created_.push_back(created);
    result = created;
  }
  // An ffInherited entry is looked up by name, so an entry "Panel1" nested in Panel1's own data
  // could find Panel1 again. reading_ holds the chain of open components and stops that before any
  // state changes.
  if (std::find(reading_.begin(), reading_.end(), result) != reading_.end()) {
    throw EReadError("Component " + name + " is read inside itself");
  }
  result->SetComponentState(csLoading, true);
  result->SetComponentState(csReading, true);
  if (flags & ffInline) result->SetComponentState(csInline, true);
  // The first test leaves a component without a parent when none is set, the second keeps it from
  // becoming its own parent. The child order is applied only after the component has joined the
  // parent.
  if (parent_ && parent_ != result) {
    result->SetParentComponent(parent_);
    if (flags & ffChildPos) parent_->SetChildOrder(result, childPos);
  }
  // Added before its data is read, so parents precede their children in the later Loaded calls and
  // a failure halfway still finds this component.
  loaded_.push_back(result);
  {
    // An inline component (a frame) owns what it holds.
    StateScope ownerScope(owner_, (flags & ffInline) ? result : owner_);
    reading_.push_back(result);
    try {
      result->ReadState(*this);
    } catch (...) {
      // Popped on both paths, so reading_ always mirrors the components still open.
      reading_.pop_back();
      throw;
    }
    reading_.pop_back();
  }
  // Only csReading ends here. csLoading stays set, because references are still waiting and Loaded
  // is called later by ReadRootComponent.
  result->SetComponentState(csReading, false);
  return result;
}

// The data is two lists, properties and then children, each closed by its own end mark. Both marks
// must be consumed, or the next entry would start at the wrong byte.
void TReader::ReadData(TComponent& component) {
  while (!EndOfList()) ReadProperty(component);
  ReadListEnd();
  // Set only after the properties are read, so that just the children see this component as their
  // parent.
  StateScope parentScope(parent_, &component);
  while (!EndOfList()) ReadComponent(nullptr);
  ReadListEnd();
}

// ---- properties ----

void TReader::ReadProperty(TObject& instance, const TClassInfo* cls) {
  const std::string name = ReadStr();
  // Lets the handler for invalid values tell whether the value was already consumed.
  const Int64 valueStart = position_;
  try {
    TObject* target = &instance;
    const TClassInfo* info = ClassInfoOf(instance, cls);
    std::string_view rest = name;
    bool found = true;
    // Walks the dotted path one object at a time. For "Font.Size" the first pass moves target to
    // the Font sub-object and leaves "Size" in rest, which is then looked up in that object's
    // class. A missing or null sub-object ends the walk as not found.
    for (std::size_t dot; found && (dot = rest.find('.')) != std::string_view::npos;) {
      const TPropInfo* p = info ? info->FindProp(rest.substr(0, dot)) : nullptr;
      TObject* sub = p && p->kind == pkObject ? p->getObject(*target) : nullptr;
      if (!sub) {
        found = false;
        break;
      }
      target = sub;
      info = ClassInfoOf(*sub, p->objectClass);
      rest.remove_prefix(dot + 1);
    }
    if (found) {
      if (const TPropInfo* p = info ? info->FindProp(rest) : nullptr) {
        ReadPropValue(*target, *p);
        return;
      }
      // A custom property of the object?
      std::string savedName = std::exchange(propName_, std::string(rest));
      // Searching works by callback: DefineProperties announces each custom name to DefineProperty
      // or DefineBinaryProperty below, which compare it with propName_ and set propHandled_. The
      // old pair is saved because a custom reader may itself read properties.
      const bool savedHandled = std::exchange(propHandled_, false);
      bool handled = false;
      try {
        if (!rest.empty()) {
          if (auto* persistent = dynamic_cast<TPersistent*>(target)) persistent->DefineProperties(*this);
          else if (info) info->DefineProperties(*target, *this);
        }
        handled = propHandled_;
      } catch (...) {
        propName_ = std::move(savedName);
        propHandled_ = savedHandled;
        throw;
      }
      propName_ = std::move(savedName);
      propHandled_ = savedHandled;
      if (handled) return;
    }
    const std::string message = "Property " + name + " does not exist";
    if (HandleError(message)) {
      // The name is already read, so skipping the value puts the reader at the next property.
      SkipValue();
      return;
    }
    throw EReadError(message);
  } catch (const EInvalidPropertyValue& e) {
    if (!HandleError("Error reading " + name + ": " + e.Message())) {
      throw EReadError("Error reading " + name + ": " + e.Message());
    }
    // A type mismatch is raised on the peeked type, with the value still unread, so it is skipped
    // here. A range error, such as 300 for a byte, comes after the value was read; skipping again
    // would swallow the next property.
    if (position_ == valueStart) SkipValue();
  } catch (const EReadError&) {
    // Passed on unchanged, so an error inside nested collections is not prefixed again at each
    // level.
    throw;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& e) {
    // Setters and custom readers may raise anything.
    throw EReadError("Error reading " + name + ": " + e.what());
  }
}

void TReader::ReadPropValue(TObject& instance, const TPropInfo& prop) {
  // Only peeks at the type. Each case checks it before consuming anything, which ReadProperty
  // relies on when it recovers from a mismatch.
  const TValueType t = NextValue();
  switch (prop.kind) {
    case pkInteger:
    case pkChar:
    case pkWideChar:
    case pkEnum:
    case pkBool:
    case pkInt64:
      ReadOrdinalProp(instance, prop, t);
      return;
    case pkSet:
      if (t != vaSet) InvalidValue(prop);
      ReadSetProp(instance, prop);
      return;
    case pkFloat:
      if (!IsFloatType(t)) InvalidValue(prop);
      ReadFloatProp(instance, prop, t);
      return;
    case pkString:
      if (!IsStringType(t)) InvalidValue(prop);
      prop.setString(instance, ReadString());
      return;
    case pkWideString:
      if (!IsStringType(t)) InvalidValue(prop);
      prop.setWideString(instance, ReadWideString());
      return;
    case pkObject:
      if (t != vaNil) InvalidValue(prop);
      ReadValue();  // an owned sub-object stays
      return;
    case pkCollection: {
      auto* collection = dynamic_cast<TCollection*>(prop.getObject(instance));
      if (!collection || (t != vaCollection && t != vaNil)) InvalidValue(prop);
      // Consumes the type mark, since ReadCollection expects to start just after it.
      ReadValue();
      if (t == vaCollection) ReadCollection(*collection);
      else collection->Clear();  // vaNil: no items
      return;
    }
    case pkComponentRef:
      if (t == vaNil) {
        ReadValue();
        if (!prop.setComponent(instance, nullptr)) InvalidValue(prop);
      } else if (t == vaIdent) {
        ReadValue();
        // Stores raw pointers to the instance and its property, so the instance must live until
        // ResolveFixups; ReadCollection drops the entries of items it removes.
        fixups_.push_back(Fixup{&instance, &prop, ReadStr()});
      } else {
        InvalidValue(prop);
      }
      return;
    case pkMethod:
      SkipValue();
      return;
  }
}

void TReader::ReadOrdinalProp(TObject& instance, const TPropInfo& prop, TValueType t) {
  Int64 value = 0;
  switch (prop.kind) {
    case pkInteger:
      if (IsIntegerType(t)) {
        value = ReadIntegerValue(ReadValue());
      } else if (t == vaIdent && !prop.identMap.empty()) {
        ReadValue();
        Integer mapped = 0;
        // Named constants are accepted only for properties that have an identMap; an unknown name
        // is an invalid value.
        if (!IdentToInt(ReadStr(), mapped, prop.identMap)) InvalidValue(prop);
        value = mapped;
      } else {
        InvalidValue(prop);
      }
      if (!InOrdRange(value, prop.ordType)) InvalidValue(prop);
      // Brings a value stored as signed into the unsigned range: -1 becomes 4294967295, while 5
      // stays 5.
      if (prop.ordType == otULong) value &= 0xFFFFFFFF;
      break;
    case pkInt64:
      if (!IsIntegerType(t)) InvalidValue(prop);
      value = ReadIntegerValue(ReadValue());
      break;
    case pkChar:
      if (IsIntegerType(t)) {
        value = ReadIntegerValue(ReadValue());
        if (value < 0 || value > 255) InvalidValue(prop);
      } else if (IsStringType(t)) {
        const std::string s = ReadString();
        // The length is counted after conversion to the ANSI code page, so the text must come out
        // as exactly one byte.
        if (s.size() != 1) InvalidValue(prop);
        value = static_cast<unsigned char>(s[0]);
      } else {
        InvalidValue(prop);
      }
      break;
    case pkWideChar:
      if (IsIntegerType(t)) {
        value = ReadIntegerValue(ReadValue());
        if (value < 0 || value > 0xFFFF) InvalidValue(prop);
      } else if (IsStringType(t)) {
        const std::u16string s = ReadWideString();
        // Counts UTF-16 units: a character outside the basic plane takes two and is refused.
        if (s.size() != 1) InvalidValue(prop);
        value = s[0];
      } else {
        InvalidValue(prop);
      }
      break;
    case pkEnum: {
      // Enum members named False, True or nil arrive as their own value types; ReadIdent turns
      // them back into text, so they are matched like other names.
      if (t != vaIdent && t != vaFalse && t != vaTrue && t != vaNil) InvalidValue(prop);
      const std::string ident = ReadIdent();
      auto it = std::find_if(prop.names.begin(), prop.names.end(), [&](const std::string& n) { return SameText(n, ident); });
      if (it == prop.names.end()) InvalidValue(prop);
      // The ordinal is the position in names: the third name gives 2.
      value = it - prop.names.begin();
      break;
    }
    case pkBool:
      if (t != vaFalse && t != vaTrue) InvalidValue(prop);
      value = ReadBoolean() ? 1 : 0;
      break;
    default:
      InvalidValue(prop);
  }
  prop.setOrd(instance, value);
}

void TReader::ReadSetProp(TObject& instance, const TPropInfo& prop) {
  ReadValue();
  std::uint64_t bits = 0;
  bool unknown = false;
  // An empty name ends the set. Names at positions 0 and 2 give bits 1 and 4, so the value is 5.
  // Positions from 64 on count as unknown, since the shift would be undefined.
  for (std::string name = ReadStr(); !name.empty(); name = ReadStr()) {
    auto it = std::find_if(prop.names.begin(), prop.names.end(), [&](const std::string& n) { return SameText(n, name); });
    const auto index = static_cast<std::size_t>(it - prop.names.begin());
    if (it == prop.names.end() || index >= 64) unknown = true;
    else bits |= std::uint64_t{1} << index;
  }
  // Reported only after the whole set is consumed, so a handled error leaves the reader at the
  // next property.
  if (unknown) InvalidValue(prop);
  prop.setOrd(instance, static_cast<Int64>(bits));
}

void TReader::ReadFloatProp(TObject& instance, const TPropInfo& prop, TValueType t) {
  long double value = ReadFloatValue(ReadValue());
  switch (prop.floatType) {
    case ftSingle:
      // Infinity and NaN pass, as a float can hold them; only finite values too large for the type
      // are refused.
      if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) InvalidValue(prop);
      break;
    case ftDouble:
    case ftDate:
      if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<double>::max()) InvalidValue(prop);
      break;
    case ftCurrency: {
      // Rounds to four decimals: 1.23456 scales to 12345.6, rounds to 12346 and is stored as
      // 1.2346.
      const long double scaled = std::nearbyint(value * 10000.0L);
      // Written as a negated range test so that NaN, which fails every comparison, is refused too.
      if (!(scaled >= -9223372036854775807.0L && scaled <= 9223372036854775807.0L)) InvalidValue(prop);
      value = scaled / 10000.0L;
      break;
    }
    case ftExtended:
      break;
  }
  prop.setFloat(instance, value);
}

void TReader::ReadCollection(TCollection& collection) {
  ReaderDepth depth;
  // An empty collection in the stream leaves the items as they are, as the framework does
  // (stored files rely on it: defaults made by the constructor survive).
  const bool replacing = !EndOfList();
  // References waiting in the items that are about to go are dropped.
  if (replacing && !fixups_.empty() && collection.Count() > 0) {
    // Waiting fixups may point at the items or at objects inside them. Without this, ResolveFixups
    // would call a setter on an object that Clear has destroyed.
    std::unordered_set<const TObject*> going;
    for (Integer i = 0; i < collection.Count(); ++i) CollectReachable(*collection.Items(i), nullptr, going, 0);
    std::erase_if(fixups_, [&](const Fixup& f) { return going.count(f.instance) != 0; });
  }
  // Paired with EndUpdate on both the normal and the failing path, so the collection is not left
  // in its updating state.
  collection.BeginUpdate();
  try {
    if (replacing) collection.Clear();
    while (!EndOfList()) {
      if (IsIntegerType(NextValue())) ReadInteger();  // the item's order value, not used
      TCollectionItem* item = collection.Add();
      // Each item counts as a further nesting level while its properties are read, on top of the
      // level of the collection.
      ReaderDepth itemDepth;
      ReadListBegin();
      while (!EndOfList()) ReadProperty(*item);
      ReadListEnd();
    }
    // Closes the collection itself; for an empty one it is the only thing consumed.
    ReadListEnd();
  } catch (...) {
    collection.EndUpdate();
    throw;
  }
  collection.EndUpdate();
}

// ---- references ----

TComponent* TReader::FindReference(const std::string& name) const {
  if (!lookupRoot_) return nullptr;
  // "Owner" is tested first and stands for the lookup root, so a component of that name cannot be
  // reached by it.
  if (SameText(name, "Owner")) return lookupRoot_;
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos) {
    // A component owned by the root wins over the root's own name.
    if (TComponent* c = lookupRoot_->FindComponent(name)) return c;
    return SameText(lookupRoot_->Name(), name) ? lookupRoot_ : nullptr;
  }
  const std::string first = name.substr(0, dot);
  const std::string rest = name.substr(dot + 1);
  // With a root "Form1", "Form1.Edit1" asks the root for "Edit1"; "Frame1.Edit1" first finds
  // Frame1 in the root and asks that. Only the first dot splits, the rest is passed on whole.
  TComponent* owner = SameText(lookupRoot_->Name(), first) ? lookupRoot_ : lookupRoot_->FindComponent(first);
  return owner ? owner->FindComponent(rest) : nullptr;
}

void TReader::ResolveFixups() {
  // Works on a local copy, so setters that use the reader cannot change the list during the loop.
  std::vector<Fixup> fixups = std::move(fixups_);
  fixups_.clear();
  for (const Fixup& f : fixups) {
    TComponent* target = FindReference(f.name);
    if (!target) continue;  // unresolved: the property keeps its value
    // A false result means the property refused the component. OnError may let the loop go on with
    // the next reference.
    if (!f.prop->setComponent(*f.instance, target)) {
      const std::string message = "Error reading " + f.prop->name + ": Invalid property value";
      if (!HandleError(message)) throw EReadError(message);
    }
  }
}

// ---- custom properties ----

void TReader::DefineProperty(const std::string& name, const TReaderProc& readData, const TWriterProc&, bool) {
  // Does nothing unless a search is open, nothing has matched yet and the name fits, ignoring
  // case. The first match wins, and the writer and the data flag play no part in reading.
  if (propHandled_ || propName_.empty() || !readData || !SameText(name, propName_)) return;
  propHandled_ = true;
  readData(*this);
}

void TReader::DefineBinaryProperty(const std::string& name, const TStreamProc& readData, const TStreamProc&, bool) {
  if (propHandled_ || propName_.empty() || !readData || !SameText(name, propName_)) return;
  propHandled_ = true;
  // The whole value is taken from the stream before the callback runs, so however much of it the
  // callback reads, this reader stands just after it.
  const std::string bytes = ReadBinary();
  TMemoryStream data;
  data.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
  // Writing left the position at the end; the callback has to start at the first byte.
  data.SetPosition(0);
  readData(data);
}

}  // namespace platform
