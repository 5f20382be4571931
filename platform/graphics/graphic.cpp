/*
 * Holds the shared behaviour of TGraphic and a process-wide registry of graphic classes. File
 * loading and saving go through the stream methods, property changes are reported through Changed,
 * and DrawOnto asks DrawSourceFor for a surface and stretches it onto the target. Two helpers
 * fetch the rest of a stream, with or without a copy. The registry fills itself with the standard
 * classes on first use, and its map is then read and changed under its mutex.
 */
#include "platform/graphics/graphic.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/graphics/pixel_surface.h"

namespace platform {
namespace {

struct TGraphicClassRegistry {
  TGraphicClassRegistry() {
    for (TGraphicClass& c : StandardGraphicClasses()) {
      std::string name = c.name;
      classes[name] = std::move(c);
    }
  }
  std::mutex mutex;
  // std::less<> lets a string_view be looked up without building a string.
  std::map<std::string, TGraphicClass, std::less<>> classes;
};

TGraphicClassRegistry& TheGraphicClassRegistry() {
  static TGraphicClassRegistry registry;
  return registry;
}

}  // namespace

// Asking for the current size is accepted; any other size raises.
void TGraphic::SetSize(Integer width, Integer height) {
  if (width == Width() && height == Height()) return;
  throw EInvalidGraphicOperation("Cannot change the size of a " + ClassName());
}

void TGraphic::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  Changed();
}

void TGraphic::LoadFromFile(const std::string& fileName) {
  TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(stream);
}

// The graphic is written to memory first, so an exception from SaveToStream leaves an existing
// file untouched.
void TGraphic::SaveToFile(const std::string& fileName) const {
  TStringStream stream;
  SaveToStream(stream);
  WriteFileReplacing(fileName, stream.DataString());
}

// Only self-assignment succeeds here; any other source raises EConvertError.
void TGraphic::Assign(const TGraphic& source) {
  if (&source == this) return;
  AssignError(source);
}

void TGraphic::AssignError(const TGraphic& source) const {
  throw EConvertError("Cannot assign a " + source.ClassName() + " to a " + ClassName());
}

void TGraphic::Changed() {
  if (OnChange) OnChange(*this);
}

// Ignores the wanted size and gives the same source for each.
TGraphic::TDrawSource TGraphic::DrawSourceFor(Integer, Integer) const { return DrawSource(); }

// Ignores the rectangle and reports the whole graphic as the part supplied.
TGraphic::TDrawSource TGraphic::DrawSourceWithin(Integer width, Integer height, const TRect&, TRect* part) const {
  *part = TRect{0, 0, Width(), Height()};
  return DrawSourceFor(width, height);
}

void TGraphic::DrawOnto(TPixelSurface& target, const TRect& dest, TStretchFilter filter, const TRect* clip) const {
  // A mirrored destination has a negative width or height. The source is asked for the plain size,
  // -40 becoming 40, while `dest` keeps its sign for StretchSurface.
  const TDrawSource source = DrawSourceFor(std::abs(dest.Width()), std::abs(dest.Height()));
  if (source.surface == nullptr || source.surface->Empty()) return;
  TSurfaceDrawOptions options;
  options.transparency = source.transparency;
  options.keyColour = source.keyColour;
  options.filter = filter;
  // The source rectangle comes from the surface, whose size may differ from the graphic's Width()
  // and Height().
  StretchSurface(*source.surface, TRect{0, 0, source.surface->Width(), source.surface->Height()}, target, dest,
                 options, clip);
}

bool TGraphic::PlayOnto(TDeviceContext*, const TRect&) const { return false; }

std::string ReadStreamRest(TStream& stream) {
  const Int64 position = stream.Position();
  const Int64 size = stream.Size();
  if (size <= position) return {};
  // Caps the read at 16 MiB above the image limit, so a huge stream is cut rather than loaded
  // whole.
  const Int64 count = std::min<Int64>(size - position, MaxImageBytes() + (Int64{16} << 20));
  std::string bytes(static_cast<std::size_t>(count), '\0');
  // Trims the string to what was really read when the stream delivers less.
  bytes.resize(static_cast<std::size_t>(stream.Read(bytes.data(), count)));
  return bytes;
}

// For a memory stream the view points into the stream's own memory: `holder` stays unused and the
// position does not move. Otherwise the bytes are read into `holder`, which advances the stream.
// The view must not outlive whichever of the two it points into.
std::string_view StreamRestView(TStream& stream, std::string& holder) {
  if (auto* memory = dynamic_cast<TCustomMemoryStream*>(&stream)) {
    const Int64 position = stream.Position();
    const Int64 size = stream.Size();
    if (size <= position || position < 0 || !memory->Memory()) return {};
    const Int64 count = std::min<Int64>(size - position, MaxImageBytes() + (Int64{16} << 20));
    return std::string_view(static_cast<const char*>(memory->Memory()) + position, static_cast<std::size_t>(count));
  }
  holder = ReadStreamRest(stream);
  return holder;
}

// A name already present is replaced, standard classes included, since the registry is filled
// before this insertion.
void RegisterGraphicClass(TGraphicClass graphicClass) {
  TGraphicClassRegistry& r = TheGraphicClassRegistry();
  std::lock_guard lock(r.mutex);
  std::string name = graphicClass.name;
  r.classes[name] = std::move(graphicClass);
}

// The pointer refers to a map node, which stays in place as other names are added. Registering the
// same name again assigns into that very entry.
const TGraphicClass* FindGraphicClass(std::string_view name) {
  TGraphicClassRegistry& r = TheGraphicClassRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.classes.find(name);
  return it == r.classes.end() ? nullptr : &it->second;
}

// Names come out in the map's sorted order, not in order of registration.
std::vector<std::string> RegisteredGraphicClassNames() {
  TGraphicClassRegistry& r = TheGraphicClassRegistry();
  std::lock_guard lock(r.mutex);
  std::vector<std::string> names;
  for (const auto& [name, cls] : r.classes) names.push_back(name);
  return names;
}

// Gives null both for an unknown name and for a class registered without a create function. The
// create call runs outside the registry's lock, so it may use the registry itself.
std::unique_ptr<TGraphic> CreateGraphicByClassName(std::string_view name) {
  const TGraphicClass* graphicClass = FindGraphicClass(name);
  if (graphicClass == nullptr || !graphicClass->create) return nullptr;
  return graphicClass->create();
}

}  // namespace platform
