#include "engine/render/Drawable.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/ComponentSet.h"

namespace engine {

namespace {
struct DrawableTag {};
using DrawableSet = ComponentSet<Component, DrawableTag>;
}  // namespace

void Drawable::Show(Component& self) { DrawableSet::Of(self.gameObject().world()).Add(&self); }
void Drawable::Hide(Component& self) { DrawableSet::Of(self.gameObject().world()).Remove(&self); }
std::vector<Component*> Drawable::All(World& world) { return DrawableSet::Of(world).Live(); }

}  // namespace engine
