/*
 * Declares the scene classes for code needing only pointers or references.
 */
#pragma once

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Scene;

}  // namespace engine
