/*
 * Fills the pond with fish objects when it is enabled and destroys them when it is disabled. Init
 * picks the caught species, looks each up through Record and hands the swim bounds to a new
 * FishUICtrl, one per frame; the fish later call GetRandomFish for their next species. build_ ties
 * a running Init to the opening that started it.
 */
#include "progression/FishpondCtrl.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/data/PlayerData.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "progression/FishUICtrl.h"

namespace catcast {
using engine::Log;

void FishpondCtrl::Awake() {
    auto gm = GameManager::Instance();
    const float ratio = gm ? gm->scaleRatio : 1.0f;
    // Scaled in place, so this must run once only, before Init passes the ends to the fish.
    x1 *= ratio;
    x2 *= ratio;
}

void FishpondCtrl::OnEnable() { engine::Tasks::Run(Init(), *this); }

void FishpondCtrl::OnDisable() {
    // An Init still waiting for its next frame sees the changed number and stops, rather than
    // adding fish to a closed pond.
    ++build_;
    auto& t = gameObject().transform();
    for (size_t i = t.childCount(); i-- > 0;) engine::Destroy(&t.GetChild(i)->gameObject());
}

const Fish* FishpondCtrl::Record(int32_t id) const {
    auto gm = GameManager::Instance();
    if (!gm || id < 1 || static_cast<size_t>(id) > gm->fishList.size()) return nullptr;
    // Ids count from 1: id 3 reads slot 2 and is accepted only if that record carries ID 3.
    const Fish& f = gm->fishList[id - 1];
    return f.ID == id ? &f : nullptr;
}

std::vector<FishpondCtrl::Entry> FishpondCtrl::GetRandomEntries(const OrderedMap<int32_t, FishpondStatus>& dict,
                                                                size_t numberOfItems) {
    std::vector<std::pair<int32_t, Entry>> keyed;
    keyed.reserve(dict.size());
    std::uniform_int_distribution<int32_t> draw(0, 2147483646);
    for (const auto& [id, status] : dict) keyed.push_back({draw(random_), Entry{id, status}});
    // Sorting by random keys shuffles the entries; equal keys keep the order of dict.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Entry> out;
    for (size_t i = 0; i < keyed.size() && i < numberOfItems; ++i) out.push_back(keyed[i].second);
    return out;
}

const Fish* FishpondCtrl::GetRandomFish() {
    auto gm = GameManager::Instance();
    if (!gm || gm->playerData.Fishpond.empty()) return nullptr;
    const auto pick = GetRandomEntries(gm->playerData.Fishpond, 1);
    return pick.empty() ? nullptr : Record(pick.front().first);
}

engine::Task<> FishpondCtrl::Init() {
    const uint64_t mine = ++build_;
    auto gm = GameManager::Instance();
    if (!gm) co_return;
    // Holds copies, so the loop keeps no iterator into Fishpond across the frame waits.
    std::vector<Entry> entries;
    if (gm->playerData.Fishpond.size() <= kShown) {
        for (const auto& [id, status] : gm->playerData.Fishpond) entries.push_back({id, status});
    } else {
        entries = GetRandomEntries(gm->playerData.Fishpond, kShown);
    }
    for (const auto& [id, status] : entries) {
        const Fish* fish = Record(id);
        if (!fish) {
            Log::Warningf("鱼塘里的鱼 {} 没有记录，已跳过", id);
            continue;
        }
        engine::GameObject* made = engine::Resources::Instantiate(fishTemplate, &gameObject());
        auto* ui = made ? made->GetComponent<FishUICtrl>() : nullptr;
        if (!ui) {
            // The template is the same for the remaining entries, so the build ends here instead
            // of moving on to the next.
            Log::Errorf("{}: 模板 \"{}\" 不是鱼", gameObject().Path(), fishTemplate);
            co_return;
        }
        made->name = std::to_string(fish->ID);
        ui->Init(moveDuration, *fish, y1, y2, x1, x2, *this, static_cast<float>(fish->Speed));
        co_await engine::NextFrame();
        if (mine != build_) co_return;
    }
}

}  // namespace catcast
