#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // True while its objects are awake (the active scene and the survivors).
    bool isLive() const { return live_; }
    GameObject* Find(std::string_view path) const;
    // Changes whenever an object or a drawable joins, leaves or moves within the scene (never
    // the same value for two scenes), so what is derived from the hierarchy knows when to
    // rebuild.
    uint64_t structureStamp() const { return stamp_; }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Runtime;
    friend struct Lifecycle;
    friend class Transform;
    void Restructured() { stamp_ = ++lastStamp_; }
    static inline uint64_t lastStamp_ = 0;
    std::string name_;
    uint64_t stamp_ = ++lastStamp_;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

class AsyncOperation {
public:
    float progress = 0;
    bool isDone = false;
    // While false the load holds at 0.9; once set, the scene activates on the next frame.
    bool allowSceneActivation = true;
    std::string sceneName;
    std::vector<std::function<void(AsyncOperation&)>> completed;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    static void Register(const std::string& name, SceneBuilder builder);
    static bool IsRegistered(const std::string& name);
    static std::vector<std::string> RegisteredNames();  // in registration order

    // Replaces the loaded scene. An unknown name logs an error and returns null. A request for
    // a scene already being loaded returns the same operation.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Builds and activates at once (start-up and tests).
    static bool LoadScene(const std::string& name);

    static Scene* GetActiveScene();
    static Scene& Survivors();
    static std::shared_ptr<AsyncOperation> PendingLoad();
};

}  // namespace engine
