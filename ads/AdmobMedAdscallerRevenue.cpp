// The second network's caller: revenue report of banner and app-open impressions.
#include "ads/AdmobMedAdscaller.h"

void AdmobMedAdscaller::PaidAdAnalytics(const std::string&, const sdk::second::ResponseInfo&,
                                        const sdk::second::AdValue&) {}
