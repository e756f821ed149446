#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct SDL_Surface;

namespace fw::sdl {

class SpriteStore;

// One thread that rasterises SVG documents in the order they are handed in, so pictures wanted
// soon are made beside the frames without a thread for each (a start asks for a hundred).
class RasterWorker {
public:
    RasterWorker() = default;
    ~RasterWorker();
    RasterWorker(const RasterWorker&) = delete;
    RasterWorker& operator=(const RasterWorker&) = delete;

    // The raster of `svg` at w x h, made on the worker (the thread starts with the first job).
    // With `leaveInStore` and a store, a raster the store keeps is left there rather than held in
    // memory: the future then holds null, and the picture is read back when it is first drawn.
    std::shared_future<SDL_Surface*> Rasterise(std::string svg, int w, int h, bool leaveInStore = false);
    // Rasters from now on are read from and kept in `store` (null: always rasterised).
    void SetStore(std::shared_ptr<SpriteStore> store);
    // Forgets the jobs not started yet; their futures then hold no surface.
    void Drop();

private:
    void Run();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<SDL_Surface*()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
    std::shared_ptr<SpriteStore> store_;
};

// Rasterises an SVG document at exactly w x h pixels, stretching it if its own shape is another
// one; touches nothing shared, so it may run on any thread. Null on failure.
SDL_Surface* RasteriseSvg(const std::string& svg, int w, int h);

}  // namespace fw::sdl
