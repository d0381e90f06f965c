/*
 * Declares the rendering classes by name, for headers needing only pointers or references.
 */
#pragma once

namespace engine {

class SpriteRenderer;
class Animator;
class LineRenderer;
class ParticleSystem;

}  // namespace engine
