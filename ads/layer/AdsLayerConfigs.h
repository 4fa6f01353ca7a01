#pragma once

namespace ads {

/// Registers the ads layer's config records (provider selection, full-screen waterfalls, ad policies).
void RegisterAdsLayerConfigs();

}  // namespace ads
