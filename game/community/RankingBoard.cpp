#include "community/RankingBoard.h"

#include "core/GameController.h"
#include "core/ObjectPoolManager.h"
#include "core/TimeManager.h"
#include "startup/UIManager.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/Clock.h"

#include "platform/HttpClient.h"

#include <algorithm>
#include <ctime>

namespace {

// The device's own clock, so the first opening always fetches.
std::optional<DateTime> DeviceNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

}  // namespace

RankingBoard::RankingBoard() : myTime(DeviceNow()) {}

std::optional<RankingBoard::ListReply> RankingBoard::ParseListReply(std::string_view reply) {
    if (reply == "skip") return std::nullopt;
    std::size_t star = reply.find('*');
    ListReply out;
    out.time = std::string(reply.substr(0, star));
    std::string_view rows;
    if (star != std::string_view::npos) {
        rows = reply.substr(star + 1);
        rows = rows.substr(0, rows.find('*'));
    }
    out.rows = Split(rows, '%');
    return out;
}

std::vector<std::string_view> RankingBoard::Fields(std::string_view row) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        std::size_t at = row.find('@', start);
        out.push_back(row.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

void RankingBoard::LoadRankList() {
    if (MaxRows() >= 0 && currentIndex >= MaxRows()) return;
    isLoading = true;
    const int end = std::min(currentIndex + itemsPerBatch, RowCount());
    for (int i = currentIndex; i < end; ++i)
        if (engine::GameObject* row = AddRow(i)) RankItems.push_back(row);
    currentIndex += itemsPerBatch;
    // The list's new end counts at once, so the pull that asked for this batch asks no more.
    if (auto* layout = Contents ? Contents->GetComponent<engine::LayoutGroup>() : nullptr) layout->Rebuild();
    isLoading = false;
}

void RankingBoard::OnScrollValueChanged(engine::Vector2 position) {
    if (!isLoading && position.y < -0.01f) LoadRankList();
}

engine::GameObject* RankingBoard::SpawnRow(const std::string& templateName) {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    return pools ? pools->Spawn(templateName, Contents) : nullptr;
}

void RankingBoard::ClearRows() {
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance())
        for (engine::GameObject* row : RankItems) pools->Despawn(row);
    RankItems.clear();
}

bool RankingBoard::SameReading() const {
    const TimeManager* clock = TimeManager::Instance();
    return myTime == (clock ? clock->currentTime : std::nullopt);
}

void RankingBoard::BeginFetch() {
    const TimeManager* clock = TimeManager::Instance();
    myTime = clock ? clock->currentTime : std::nullopt;
    if (UIManager* ui = UIManager::Instance()) ui->OpenPanel(EnumManager::UI_Panels::LoadingPanel, true);
    startTime = engine::Time::time();
    fetching_ = true;
}

void RankingBoard::ApplyList(std::string_view reply) {
    std::optional<ListReply> list = ParseListReply(reply);
    if (!list || list->time == time) return;
    ClearRows();
    time = std::move(list->time);
    datas = std::move(list->rows);
    currentIndex = 0;
    LoadRankList();
}

float RankingBoard::LoadingTimeLeft() const {
    return static_cast<float>(minimumLoadingTime - (engine::Time::time() - startTime));
}

void RankingBoard::EndFetch() {
    fetching_ = false;
    if (UIManager* ui = UIManager::Instance()) ui->OpenPanel(EnumManager::UI_Panels::LoadingPanel, false);
}

std::string RankingBoard::BoardUrl(const std::string& script) const {
    return GameController::server_url + script + "?date=" + platform::HttpClient::Encode(time);
}

// A board closed while it fetched stops its routine: the loading panel must not stay up.
void RankingBoard::OnDisable() {
    if (fetching_) EndFetch();
}
