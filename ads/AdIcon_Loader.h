#pragma once
// Downloads the promotion images of the icon and full-screen lists into the image cache, one
// entry at a time per list, the two lists side by side. Records how far each list is cached in
// the ad configuration's flags, keeps its object across scene loads while it works and destroys
// it when both lists need no more work. After a failed download its list stops for the run.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"

class AdIcon_Loader : public eng::Component {
  public:
    std::string icon_linkKey;
    std::string fullinters_linkKey;
    std::string temp_iconlink;
    std::string temp_fullinterslink;
    int iterateicon = 0;
    int iteratefullinters = 0;

    void Start() override;

  private:
    // One list's work: the data that tells the two chains apart.
    struct Chain {
        const std::vector<std::string>* list;
        int AdIcon_Loader::*index;
        std::string AdIcon_Loader::*temp;
        std::string AdIcon_Loader::*suffix;
        bool* firstload;
        bool* iterate;
        bool* loadercheck;
    };
    static const Chain kIcons;
    static const Chain kFullScreen;

    void ChainStep(const Chain& chain);
    eng::Routine LoadSaveEntry(const Chain& chain);
    void EntryDone(const Chain& chain);
    void FinishWhenBothDone();
};
