// Small registered classes with one property of every kind, for the component stream tests,
// the fuzz target and the peer check.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/classes/class_builder.h"
#include "platform/classes/collection.h"
#include "platform/classes/component.h"
#include "platform/classes/filer.h"
#include "platform/classes/reader.h"
#include "platform/classes/writer.h"
#include "platform/rtl/sysutils.h"

namespace platform::classes_test {

// Declares streamable test classes whose property tables are built through TClassBuilder, with
// getters and setters that work directly on the public fields a test sets or compares.
// TTestComponent is the root of the data: it holds a border with nested sides, and a collection of
// items that each carry a collection of their own. Values that don't fit the table go through
// DefineProperties, which supplies a read and a write callback. Parent links between components
// are separate from ownership and are kept in step at both ends by SetParentComponent and the
// destructor. RegisterTestClasses has to run before a stream can name TTestComponent by its class.
enum TTestKind { tkAlpha, tkBeta, tkGamma };
enum TTestOption { toBold, toItalic, toWide };

class TTestSides : public TPersistent {
 public:
  // The initialiser and the Default in the table below must stay equal. If a writer leaves out a
  // value that equals its default, the reader's fresh object must already hold that value.
  bool left = true;
  bool right = true;
  static const TClassInfo& StaticClassInfo() {
    // A function-local static is built once, on the first call, and keeps its address until the
    // program ends, so returning a reference is sound. Asking the base class for its info here
    // also makes sure that the base table exists first.
    static const TClassInfo info =
        TClassBuilder<TTestSides>("TTestSides", &TPersistent::StaticClassInfo())
            .Bool("Left", [](TTestSides& s) { return s.left; }, [](TTestSides& s, bool v) { s.left = v; }).Default(true)
            .Bool("Right", [](TTestSides& s) { return s.right; }, [](TTestSides& s, bool v) { s.right = v; }).Default(true)
            .Build();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

class TTestBorder : public TPersistent {
 public:
  Integer width = 1;
  TColor color = clNone;
  // Held by value and published through a getter that returns its address, with no setter. Reading
  // therefore fills this object in place, and it lives exactly as long as the border.
  TTestSides sides;
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TTestBorder>("TTestBorder", &TPersistent::StaticClassInfo())
            .Int("Width", [](TTestBorder& b) { return b.width; }, [](TTestBorder& b, Integer v) { b.width = v; }).Default(1)
            .Int("Color", [](TTestBorder& b) { return b.color; }, [](TTestBorder& b, TColor v) { b.color = v; }, ColorIdents())
            .Default(clNone)
            .Object("Sides", [](TTestBorder& b) { return &b.sides; })
            .Build();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

class TTestSubItem : public TCollectionItem {
 public:
  std::string text;
  Integer value = 0;
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TTestSubItem>("TTestSubItem", &TCollectionItem::StaticClassInfo())
            .String("Text", [](TTestSubItem& i) { return i.text; }, [](TTestSubItem& i, const std::string& v) { i.text = v; })
            .Int("Value", [](TTestSubItem& i) { return i.value; }, [](TTestSubItem& i, Integer v) { i.value = v; }).Default(0)
            .Build();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  // Copies both published fields when the source is a TTestSubItem or derived from it; the base
  // class decides what happens with a source of another type. A new field must be added here as
  // well as to the table, or copies would lose it.
  void Assign(const TPersistent& source) override {
    if (auto* s = dynamic_cast<const TTestSubItem*>(&source)) {
      text = s->text;
      value = s->value;
    } else {
      TCollectionItem::Assign(source);
    }
  }
};

class TTestItem : public TCollectionItem {
 public:
  std::string caption;
  Integer size = 10;
  TTestKind kind = tkAlpha;
  // Not in the property table; DefineProperties carries it as FormatStringWCode.
  std::u16string formatStringW;
  // Bound to TTestSubItem as its item class and to this item as its owner. The pointer is passed
  // while the item is still being constructed.
  TCollection sub{TTestSubItem::StaticClassInfo(), this};
  TComponent* target = nullptr;

  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TTestItem>("TTestItem", &TCollectionItem::StaticClassInfo())
            .String("Caption", [](TTestItem& i) { return i.caption; }, [](TTestItem& i, const std::string& v) { i.caption = v; })
            .Int("Size", [](TTestItem& i) { return i.size; }, [](TTestItem& i, Integer v) { i.size = v; }).Default(10)
            .Enum("Kind", [](TTestItem& i) { return i.kind; }, [](TTestItem& i, TTestKind v) { i.kind = v; },
                  {"tkAlpha", "tkBeta", "tkGamma"})
            .Default(tkAlpha)
            .Collection("Sub", [](TTestItem& i) { return &i.sub; })
            .ComponentRef<TComponent>("Target", [](TTestItem& i) { return i.target; },
                                      [](TTestItem& i, TComponent* v) { i.target = v; })
            .Build();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // "FormatStringWCode": the UTF-16 text as four hex digits a code unit, in a string value.
  // "OldFlag": read only; True sets Size to 99.
  void DefineProperties(TFiler& filer) override {
    filer.DefineProperty(
        "FormatStringWCode",
        [this](TReader& r) {
          const std::string hex = r.ReadString();
          formatStringW.clear();
          for (std::size_t i = 0; i + 4 <= hex.size(); i += 4) {
            // Malformed digits raise, as a bad value would.
            formatStringW += static_cast<char16_t>(StrToInt("$" + hex.substr(i, 4)));
          }
        },
        [this](TWriter& w) {
          std::string hex;
          for (char16_t c : formatStringW) hex += IntToHex(c, 4);
          w.WriteString(hex);
        },
        !formatStringW.empty());
    // There is no write callback and the has-data flag is false. The boolean is read whatever its
    // value, so that the reader moves past it; False leaves size as it was.
    filer.DefineProperty("OldFlag", [this](TReader& r) { if (r.ReadBoolean()) size = 99; }, nullptr, false);
  }
  void Assign(const TPersistent& source) override {
    if (auto* s = dynamic_cast<const TTestItem*>(&source)) {
      caption = s->caption;
      size = s->size;
      kind = s->kind;
      formatStringW = s->formatStringW;
      // The collection object stays this item's own and takes over the contents through its
      // Assign, while target below is copied as a bare pointer, so both items then refer to the
      // same component.
      sub.Assign(s->sub);
      target = s->target;
    } else {
      TCollectionItem::Assign(source);
    }
  }
};

class TTestComponent : public TComponent {
 public:
  explicit TTestComponent(TComponent* owner = nullptr) : TComponent(owner) {}
  // Unlinks both directions before the base destructor runs. Children are not deleted, since a
  // parent is not their owner. Clearing their parent_ matters because a child destroyed later,
  // even by the base destructor as an owned component, would otherwise reach into a children_
  // vector that is already gone.
  ~TTestComponent() override {
    if (parent_) std::erase(parent_->children_, this);
    for (TTestComponent* c : children_) c->parent_ = nullptr;
  }

  std::int8_t small = 0;
  Byte byteValue = 0;
  Word wordValue = 0;
  Integer count = 0;
  Cardinal mask = 0;
  TColor color = clWindow;
  char letter = 'A';
  char16_t wideLetter = u'A';
  TTestKind kind = tkAlpha;
  bool enabled = true;
  // A set kept as one unsigned mask; zero is the empty set and also the declared default.
  unsigned options = 0;
  float ratio = 0;
  double scale = 0;
  long double length = 0;
  long double price = 0;
  double when = 0;
  std::string caption;
  std::u16string title;
  Int64 big = 0;
  TTestBorder border;
  TCollection items{TTestItem::StaticClassInfo(), this};
  // Not owned. Notification resets it when the component it points to is removed.
  TTestComponent* link = nullptr;
  std::string data;  // the binary property "Data"
  // Gets one entry for each call of Loaded, holding the name at that moment, so a test can check
  // both how often and in what order components finished loading.
  std::vector<std::string> loadedLog;

  TTestComponent* parent() const { return parent_; }
  const std::vector<TTestComponent*>& children() const { return children_; }

  static const TClassInfo& StaticClassInfo() {
    using T = TTestComponent;
    // Default applies to the property added just before it, so the order of the chain matters. The
    // floats, the strings and Big declare no default. OnClick has a name only, with no accessors
    // and no field behind it.
    static const TClassInfo info =
        TClassBuilder<T>("TTestComponent", &TComponent::StaticClassInfo())
            .Int("Small", [](T& t) { return t.small; }, [](T& t, std::int8_t v) { t.small = v; }).Default(0)
            .Int("ByteValue", [](T& t) { return t.byteValue; }, [](T& t, Byte v) { t.byteValue = v; }).Default(0)
            .Int("WordValue", [](T& t) { return t.wordValue; }, [](T& t, Word v) { t.wordValue = v; }).Default(0)
            .Int("Count", [](T& t) { return t.count; }, [](T& t, Integer v) { t.count = v; }).Default(0)
            .Int("Mask", [](T& t) { return t.mask; }, [](T& t, Cardinal v) { t.mask = v; }).Default(0)
            .Int("Color", [](T& t) { return t.color; }, [](T& t, TColor v) { t.color = v; }, ColorIdents()).Default(clWindow)
            .Char("Letter", [](T& t) { return t.letter; }, [](T& t, char v) { t.letter = v; }).Default('A')
            .WideChar("WideLetter", [](T& t) { return t.wideLetter; }, [](T& t, char16_t v) { t.wideLetter = v; })
            .Default(u'A')
            .Enum("Kind", [](T& t) { return t.kind; }, [](T& t, TTestKind v) { t.kind = v; }, {"tkAlpha", "tkBeta", "tkGamma"})
            .Default(tkAlpha)
            .Bool("Enabled", [](T& t) { return t.enabled; }, [](T& t, bool v) { t.enabled = v; }).Default(true)
            .SetOf("Options", [](T& t) { return t.options; }, [](T& t, unsigned v) { t.options = v; },
                   {"toBold", "toItalic", "toWide"})
            .Default(0)
            .Float("Ratio", [](T& t) { return t.ratio; }, [](T& t, float v) { t.ratio = v; }, ftSingle)
            .Float("Scale", [](T& t) { return t.scale; }, [](T& t, double v) { t.scale = v; }, ftDouble)
            .Float("Length", [](T& t) { return t.length; }, [](T& t, long double v) { t.length = v; })
            .Float("Price", [](T& t) { return t.price; }, [](T& t, long double v) { t.price = v; }, ftCurrency)
            .Float("When", [](T& t) { return t.when; }, [](T& t, double v) { t.when = v; }, ftDate)
            .String("Caption", [](T& t) { return t.caption; }, [](T& t, const std::string& v) { t.caption = v; })
            .WideString("Title", [](T& t) { return t.title; }, [](T& t, const std::u16string& v) { t.title = v; })
            .Int64Prop("Big", [](T& t) { return t.big; }, [](T& t, Int64 v) { t.big = v; })
            .Object("Border", [](T& t) { return &t.border; })
            .Collection("Items", [](T& t) { return &t.items; })
            .ComponentRef<TTestComponent>("Link", [](T& t) { return t.link; }, [](T& t, TTestComponent* v) { t.link = v; })
            .Method("OnClick")
            .Build();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  void DefineProperties(TFiler& filer) override {
    TComponent::DefineProperties(filer);
    filer.DefineBinaryProperty(
        "Data",
        [this](TStream& s) {
          // The string must have its full length first, because ReadBuffer writes straight into
          // its storage. This relies on the stream holding the value alone and standing at its
          // start.
          data.assign(static_cast<std::size_t>(s.Size()), '\0');
          s.ReadBuffer(data.data(), s.Size());
        },
        [this](TStream& s) { s.WriteString(data); }, !data.empty());
  }

  // Reports children by parent link, whoever owns them, and ignores root. The loop walks the live
  // vector, so proc must not reparent or destroy a child.
  void GetChildren(const TGetChildProc& proc, TComponent* root) override {
    for (TTestComponent* c : children_) proc(c);
  }
  TComponent* GetParentComponent() const override { return parent_; }
  bool HasParent() const override { return parent_ != nullptr; }
  // Null, or a component that is not a TTestComponent, detaches this one.
  void SetParentComponent(TComponent* parent) override {
    auto* p = dynamic_cast<TTestComponent*>(parent);
    // Setting the same parent again must not move the child to the end: with children a, b,
    // setting a's parent again keeps a, b and not b, a.
    if (p == parent_) return;
    if (parent_) std::erase(parent_->children_, this);
    parent_ = p;
    if (p) p->children_.push_back(this);
  }
  void Loaded() override {
    TComponent::Loaded();
    loadedLog.push_back(Name());
  }
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == link) link = nullptr;
  }

 private:
  // Invariant: a component is in its parent's children_ exactly once, and in no other list.
  // Neither pointer owns anything.
  TTestComponent* parent_ = nullptr;
  std::vector<TTestComponent*> children_;
};

// Same shape, but never registered.
class TTestUnregistered : public TComponent {
 public:
  using TComponent::TComponent;
  static const TClassInfo& StaticClassInfo() {
    // Adds no properties of its own, so the table has just what TComponent's info provides.
    static const TClassInfo info = TClassBuilder<TTestUnregistered>("TTestUnregistered", &TComponent::StaticClassInfo()).Build();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

inline void RegisterTestClasses() { RegisterClass(TTestComponent::StaticClassInfo()); }

}  // namespace platform::classes_test
