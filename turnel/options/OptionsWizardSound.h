// The options page "Sounds": for each kiosk event whether a sound is played and its wave file,
// with a browse button and a play button per event.
#ifndef TURNEL_OPTIONS_OPTIONSWIZARDSOUND_H
#define TURNEL_OPTIONS_OPTIONSWIZARDSOUND_H

#include <array>
#include <functional>

#include "options/OptionsPage.h"

class OptionsWizardSound : public OptionsPage {
public:
    static constexpr UINT IDD = 802;
    // One event's controls and keys.
    struct Row {
        int check;
        const char *text;
        const char *playKey;
        int edit;
        const char *fileKey;
        int browse;
        int play;
    };
    static constexpr int RowCount = 6;
    static const std::array<Row, RowCount> &rows();

    // Plays a wave file and returns once it has finished; silent, with a log line, where there
    // is no sound device. Tests put a stand-in here.
    using Player = std::function<void(const zeviq::ZKString &path)>;
    static Player &player();
    static void playAndWait(const zeviq::ZKString &path);

    explicit OptionsWizardSound(CGenericPropertySheet *sheet);

    void LoadData() override;
    void SaveData() override;

protected:
    void exchange(CDataExchange *dx) override;
    void onClicked(int id) override;

private:
    std::array<int, RowCount> m_play{};
    std::array<zeviq::ZKString, RowCount> m_files;
};

#endif
