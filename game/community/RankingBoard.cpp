/*
 * Shows a ranking list in batches of pooled rows and manages the fetch that supplies it. A derived
 * board calls BeginFetch, hands the reply to ApplyList and ends with FinishFetch, while
 * SameReading tells it whether this clock reading was already used. ApplyList replaces the stored
 * rows and shows the first batch; later batches come from OnScrollValueChanged through
 * LoadRankList. The derived class turns an index into a row in AddRow.
 */
#include "community/RankingBoard.h"

#include "community/GuildManager.h"
#include "core/GameController.h"
#include "core/ObjectPoolManager.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "startup/UIManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/Clock.h"

#include "platform/HttpClient.h"

#include <algorithm>

namespace {

// Every piece between separators, the empty ones included.
template <class Piece>
std::vector<Piece> Split(std::string_view text, char separator) {
    // "a%b%" gives "a", "b" and an empty piece, and an empty text gives one empty piece. With
    // string_view pieces the result points into text and must not outlive it.
    std::vector<Piece> out;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

}  // namespace

std::optional<RankingBoard::ListReply> RankingBoard::ParseListReply(std::string_view reply) {
    std::size_t star = reply.find('*');
    if (reply == "skip" || star == std::string_view::npos) return std::nullopt;
    ListReply out;
    out.time = std::string(reply.substr(0, star));
    std::string_view rows = reply.substr(star + 1);
    // Without a second star, find returns npos and the whole rest is kept. "T*a%b%*x" gives time T
    // and the rows "a", "b" and an empty one, which RowCount leaves out.
    rows = rows.substr(0, rows.find('*'));
    out.rows = Split<std::string>(rows, '%');
    return out;
}

void PlayerRankRow::FillPlayer(const std::string& rank, const std::string& nickname, const std::string& level,
                               const std::string& skin_index) {
    if (RankText) RankText->text = engine::RichText::Escape(rank) + "위";
    if (SkinImage) SkinImage->SetSprite(GuildManager::PortraitPath(skin_index));
    if (LevelText) LevelText->text = "Lv." + engine::RichText::Escape(level);
    if (NicknameText) NicknameText->text = engine::RichText::Escape(nickname);
}

// The fields are views into row, so the row's string must stay alive and unchanged while they are
// used.
std::vector<std::string_view> RankingBoard::Fields(std::string_view row) { return Split<std::string_view>(row, '@'); }

std::string RankingBoard::OwnLevelText() {
    std::string level = std::to_string(DataController::playerData().level);
    const GuildManager* guild = GuildManager::Instance();
    if (guild && guild->isGuildMember && guild->MyGuild) level += " | " + guild->MyGuild->gg_name;
    return level;
}

void RankingBoard::LoadRankList() {
    if (MaxRows() >= 0 && currentIndex >= MaxRows()) return;
    // Keeps a scroll event raised during the fill or the rebuild from starting another batch.
    isLoading = true;
    const int end = std::min(currentIndex + itemsPerBatch, RowCount());
    for (int i = currentIndex; i < end; ++i)
        if (engine::GameObject* row = AddRow(i)) RankItems.push_back(row);
    // Advances by a full batch even at the end. With 23 rows it goes 10, 20, 30, and later calls
    // add nothing because the end stays at 23. Rows that AddRow declined are passed over, not
    // retried.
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

// Two missing readings compare equal, so without a clock a board that has fetched once counts as
// up to date.
bool RankingBoard::SameReading() const {
    const TimeManager* clock = TimeManager::Instance();
    return myTime == (clock ? clock->currentTime : std::nullopt);
}

void RankingBoard::BeginFetch() {
    const TimeManager* clock = TimeManager::Instance();
    // Noted at the start of the fetch, so a failed request also uses up this reading.
    myTime = clock ? clock->currentTime : std::nullopt;
    if (UIManager* ui = UIManager::Instance()) ui->OpenPanel(EnumManager::UI_Panels::LoadingPanel, true);
    startTime = engine::Time::time();
    fetching_ = true;
}

void RankingBoard::ApplyList(std::string_view reply) {
    std::optional<ListReply> list = ParseListReply(reply);
    // An unusable reply or an unchanged list time leaves the shown rows and the scroll progress
    // alone.
    if (!list || list->time == time) return;
    ClearRows();
    time = std::move(list->time);
    datas = std::move(list->rows);
    // Must be zero before LoadRankList, or the new list would begin at the old list's position.
    currentIndex = 0;
    LoadRankList();
}

engine::Routine RankingBoard::FinishFetch() {
    // If the reply took 0.2 s, the panel stays for the other 0.3 s; a slower reply adds no wait.
    const auto rest = static_cast<float>(minimumLoadingTime - (engine::Time::time() - startTime));
    if (rest > 0) co_await engine::Seconds(rest);
    EndFetch();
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
    // The flag keeps an idle board from hiding a loading panel that something else opened.
    if (fetching_) EndFetch();
}
