// Published properties by name, hand-written per class, and the class registry that lets a
// stream create components by class name.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/classes/ident_maps.h"
#include "platform/rtl/object.h"
#include "platform/rtl/types.h"

namespace platform {

class TComponent;
class TFiler;
class TPersistent;

enum TPropKind {
  pkInteger,       // ordinal of width TOrdType; written as the smallest integer, or an identifier
  pkChar,          // 8-bit character
  pkWideChar,      // UTF-16 code unit
  pkEnum,          // identifier from a list of names
  pkBool,          // vaFalse / vaTrue
  pkSet,           // bit i = element names[i]
  pkFloat,         // TFloatType decides the value code
  pkString,        // 8-bit string (vaString below 256 bytes, else vaLString)
  pkWideString,    // vaWString
  pkInt64,
  pkObject,        // owned sub-object, streamed inline as "Prop.Sub"
  pkComponentRef,  // link to a component, streamed as its name
  pkCollection,    // vaCollection
  pkMethod,        // event: never written; a stored value is skipped
};

enum TOrdType { otSByte, otUByte, otSWord, otUWord, otSLong, otULong };

// Single: vaSingle. Double and Extended: vaExtended (as the 32-bit framework writes them).
// Currency: vaCurrency (the value times 10000 as a 64-bit integer). Date: vaDate (a double).
enum TFloatType { ftSingle, ftDouble, ftExtended, ftCurrency, ftDate };

struct TPropInfo {
  std::string name;
  TPropKind kind = pkInteger;
  TOrdType ordType = otSLong;
  TFloatType floatType = ftExtended;
  std::vector<std::string> names;         // pkEnum values, pkSet elements
  TIdentMap identMap;                     // pkInteger values written as identifiers
  const class TClassInfo* objectClass = nullptr;  // pkObject: class of a non-persistent sub-object

  // Accessors; only those of the kind are set.
  std::function<Int64(TObject&)> getOrd;  // ordinal kinds and pkInt64
  std::function<void(TObject&, Int64)> setOrd;
  std::function<long double(TObject&)> getFloat;
  std::function<void(TObject&, long double)> setFloat;
  std::function<std::string(TObject&)> getString;
  std::function<void(TObject&, const std::string&)> setString;
  std::function<std::u16string(TObject&)> getWideString;
  std::function<void(TObject&, const std::u16string&)> setWideString;
  std::function<TObject*(TObject&)> getObject;  // pkObject, pkCollection, pkComponentRef
  std::function<bool(TObject&, TObject*)> setComponent;  // pkComponentRef; false: wrong class

  // Written when stored(instance) holds (absent: always) and the value is not the default.
  // Ordinal kinds have no default unless one is given; floats, Int64 and strings default to
  // 0 / empty unless NoDefault() was asked for.
  bool hasDefault = false;
  Int64 ordDefault = 0;
  long double floatDefault = 0;
  std::function<bool(TObject&)> stored;

  bool IsOrdinal() const {
    return kind == pkInteger || kind == pkChar || kind == pkWideChar || kind == pkEnum ||
           kind == pkBool || kind == pkSet;
  }
};

class TClassInfo {
 public:
  using Factory = std::function<std::unique_ptr<TPersistent>()>;
  using Definer = std::function<void(TObject&, TFiler&)>;

  TClassInfo(std::string name, const TClassInfo* parent, std::type_index type)
      : name_(std::move(name)), parent_(parent), type_(type) {}
  TClassInfo(TClassInfo&&) = default;
  TClassInfo(const TClassInfo&) = delete;
  TClassInfo& operator=(const TClassInfo&) = delete;

  const std::string& Name() const { return name_; }
  const TClassInfo* Parent() const { return parent_; }
  std::type_index Type() const { return type_; }
  bool InheritsFrom(const TClassInfo& other) const;

  // Own properties, in declaration order.
  const std::vector<TPropInfo>& OwnProps() const { return props_; }
  // Parent's properties first, then own ones (a redeclared one keeps the parent's place).
  const std::vector<const TPropInfo*>& AllProps() const { return all_; }
  // Case-insensitive; own properties hide inherited ones of the same name.
  const TPropInfo* FindProp(std::string_view name) const;

  bool CanCreate() const { return static_cast<bool>(factory_); }
  std::unique_ptr<TPersistent> Create() const;

  // Custom properties of objects that are not TPersistent (a TPersistent uses its own
  // DefineProperties). Parents' definers run first.
  void DefineProperties(TObject& instance, TFiler& filer) const;

 private:
  template <class T>
  friend class TClassBuilder;
  std::string name_;
  const TClassInfo* parent_;
  std::type_index type_;
  void Finish();  // fills all_

  std::vector<TPropInfo> props_;
  std::vector<const TPropInfo*> all_;
  Factory factory_;
  Definer definer_;
};

// The class of `object`: its own ClassInfo() when it is a TPersistent, else `declared`.
const TClassInfo* ClassInfoOf(TObject& object, const TClassInfo* declared);
// Whether the class of `object` describes itself; one that does not would be streamed, and read
// back, as the base class whose description it inherits.
bool HasOwnClassInfo(const TPersistent& object);

// Registry of classes that streams may create. Registering the same class again does nothing;
// another class under a registered name raises EComponentError
// "A class named X already exists". Names compare without case.
void RegisterClass(const TClassInfo& cls);
void RegisterClasses(std::initializer_list<const TClassInfo*> classes);
void UnRegisterClass(const TClassInfo& cls);
// nullptr when no class of that name is registered.
const TClassInfo* GetClass(std::string_view name);
// EClassNotFound "Class X not found" when no class of that name is registered.
const TClassInfo& FindClass(std::string_view name);

}  // namespace platform
