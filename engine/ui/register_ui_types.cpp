/*
 * Enters the UI components in the global type registry, tying string names to member pointers.
 */
#include "engine/ui/register_ui_types.h"

#include "engine/input/register_input_types.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace engine {

void RegisterUITypes() {
  // Brings the input types along, so one call covers both groups.
  RegisterInputTypes();
  TypeRegistry& r = TypeRegistry::Global();
  // The strings are separate from the members: renaming a member does not change its registered
  // name.
  r.Add<UIRect>("UIRect")
      .Field("x", &UIRect::x)
      .Field("y", &UIRect::y)
      .Field("width", &UIRect::width)
      .Field("height", &UIRect::height)
      .Field("raycastTarget", &UIRect::raycastTarget);
  r.Add<Text>("Text")
      .Field("text", &Text::text)
      .Field("key", &Text::key)
      .Field("fontSize", &Text::fontSize)
      .Field("color", &Text::color)
      .Field("alpha", &Text::alpha)
      .Field("fit", &Text::fit);
  r.Add<Image>("Image")
      .Field("sprite", &Image::sprite)
      .Field("color", &Image::color)
      .Field("alpha", &Image::alpha)
      .Field("slice", &Image::slice);
  // Listeners added through AddListener are private to the button and get no entry; onClick is the
  // registered handler list.
  r.Add<Button>("Button")
      .Field("onClick", &Button::onClick)
      .Field("interactable", &Button::interactable)
      .Method("Click", &Button::Click);
}

}  // namespace engine
