/*
 * Lends out pooled pop-up objects and takes them back when their tweens finish. Both requests go
 * through Take, which pops a usable item or refills the pool; the item is then activated and
 * animated, and the completion callback queues it again. Pop-ups that overlap take different
 * items, so a pool grows when more of them run at once than it holds.
 */
#include "fishing/EvasionTipsManager.h"

#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/UITweens.h"
#include "fishing/LocalManager.h"

namespace catcast {

using namespace engine;

void EvasionTipsManager::Awake() {
    Singleton<EvasionTipsManager>::Awake();
    queue.clear();
    queue2.clear();
}

void EvasionTipsManager::CreatePool(int num) {
    for (int i = 0; i < num; ++i) {
        GameObject* item = Resources::Instantiate(missTemplate, &gameObject());
        if (!item) return;  // logged by Instantiate
        item->SetActive(false);
        queue.emplace_back(item);
    }
}

void EvasionTipsManager::CreatePool2(int num) {
    for (int i = 0; i < num; ++i) {
        GameObject* item = Resources::Instantiate(priceTemplate, &gameObject());
        if (!item) return;
        item->SetActive(false);
        queue2.emplace_back(item);
    }
}

// The first pass may find only references whose objects are gone; it drops them and the second
// pass refills the emptied pool. With three dead entries, pass one drains the deque, pass two
// creates ten and returns the first. An empty result means nothing could be created, so callers
// must test it.
Ref<GameObject> EvasionTipsManager::Take(std::deque<Ref<GameObject>>& pool, bool price) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (pool.empty()) price ? CreatePool2(10) : CreatePool(10);
        while (!pool.empty()) {
            Ref<GameObject> item = pool.front();
            pool.pop_front();
            if (item) return item;
        }
    }
    return {};
}

Ref<Text> EvasionTipsManager::GetObjetcFromPool(Vector3) {
    Ref<GameObject> item = Take(queue, false);
    if (!item) return {};
    item->SetActive(true);
    Transform& t = item->transform();
    t.localScale = {1, 1, 1};
    Ref<EvasionTipsManager> self(this);
    // Growing for 0.3, holding for 0.1 and shrinking for 0.3 keeps the item out of the pool for
    // 0.7 seconds.
    Tweens::NewSequence()
        .Append(Tweens::Scale(&t, 2.f, 0.3f))
        .AppendInterval(0.1f)
        .Append(Tweens::Scale(&t, 0.f, 0.3f))
        .OnComplete([self, item] {
            if (!self || !item) return;
            item->SetActive(false);
            self->queue.push_back(item);
        });
    return Ref<Text>(item->GetComponentInChildren<Text>(true));
}

void EvasionTipsManager::GetObjetcFromPool2(int32_t price) {
    Ref<GameObject> item = Take(queue2, true);
    if (!item) return;
    item->SetActive(true);
    Ref<CanvasGroup> group(item->GetComponent<CanvasGroup>());
    // The last run faded this group to 0, so a reused item would stay invisible without the reset.
    if (group) group->alpha = 1;
    auto manager = LocalManager::Instance();
    if (score && manager && manager->_camera)
        item->transform().SetPosition(manager->_camera->WorldToScreenPoint(score->position()));
    if (RectTransform* rect = RectOf(*item))
        Tweens::AnchorPosY(rect, rect->anchoredPosition().y + 200, 0.3f);
    if (Text* label = item->GetComponentInChildren<Text>(true)) label->text = std::to_string(price);
    Ref<EvasionTipsManager> self(this);
    Tweens::Fade(group, 0.f, 0.6f).OnComplete([self, item] {
        if (self && item) self->queue2.push_back(item);
    });
    if (!group) queue2.push_back(item);
}

}  // namespace catcast
