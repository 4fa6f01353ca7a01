#pragma once

#include "kit/TemplateRegistry.h"

namespace scenes {

/// Registers the pooled body-part object ("BodyPart": the piece a pickup shows, with its highlights, smoke,
/// guide arrow, circles and animator) and the gem grid a pickup turns into after a full transformation
/// ("CollectableSpawner").
void RegisterPickupTemplates();

}  // namespace scenes
