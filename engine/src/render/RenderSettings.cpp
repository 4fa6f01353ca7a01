/*
 * The skybox and fog colour live in the current world's RenderState service, not in
 * RenderSettings. skybox() returns a reference into that state, so a later SetSkybox changes what
 * its holder sees.
 */
#include "eng/render/RenderSettings.h"

#include "eng/World.h"

namespace eng {

namespace {
struct RenderState {
    std::string skybox;
    Color fogColor = Color::White();
};

RenderState& State() { return World::Current().Service<RenderState>(); }
}  // namespace

const std::string& RenderSettings::skybox() { return State().skybox; }

void RenderSettings::SetSkybox(std::string material) { State().skybox = std::move(material); }

Color RenderSettings::fogColor() { return State().fogColor; }

void RenderSettings::SetFogColor(Color color) { State().fogColor = color; }

}  // namespace eng
