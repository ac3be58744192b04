// The gallery: listing, stepping with wrapping, the kept index, pictures that cannot be
// shown, and the panel's opening and closing.
#include "gallery_fixture.h"

using namespace gallery_test;

namespace {
// The viewer keeps full paths in a folder that differs between runs, so tests compare the last
// part.
std::string name_of(const std::string& path) { return fs::path(path).filename().string(); }

// A PNG header claiming `w` x `h` pixels in front of a tiny image's data.
std::vector<std::uint8_t> png_claiming(std::uint32_t w, std::uint32_t h) {
    // Starts from a real 1 x 1 PNG so that everything but the claimed size and its checksum stays
    // well formed.
    auto png = engine::encode_png(solid(1, 1, 1, 2, 3)).value;
    // PNG stores numbers with the high byte first, hence shifts of 24, 16, 8 and 0: 8000 is 0x1F40
    // and becomes 00 00 1F 40.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    };
    // The signature takes 8 bytes, the chunk length 4 and the chunk type 4, so the width starts at
    // byte 16 and the height at byte 20.
    put32(16, w);
    put32(20, h);
    std::uint32_t crc = 0xFFFFFFFFu;  // CRC-32 over the IHDR type and data, so the header is valid
    // Bytes 12 to 28 are the 4 of the type and the 13 of the data. The new size must already be in
    // place, or the checksum would cover the old one.
    for (std::size_t i = 12; i < 29; ++i) {
        crc ^= png[i];
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in only for a set bit.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    // CRC-32 ends with an inversion; the result sits directly after the data, at byte 29.
    put32(29, ~crc);
    return png;
}
}  // namespace

// Both viewers go through the same steps over three files: index 0, back to 2, on to 0, on to 1.
TEST_F(GalleryTest, BothViewersWrapAtEitherEndOfThreePictures) {
    three_files();
    // The two components open their galleries with differently named methods, so each row pairs
    // the shared base with its own way to open.
    struct Viewer { ScreenshotViewer* v; std::function<void()> open; };
    const Viewer viewers[] = {{shots_, [&] { shots_->LOAD_GALLERY_FUN(); }}, {preview_, [&] { preview_->first_fun(); }}};
    for (const Viewer& vw : viewers) {
        SCOPED_TRACE(vw.v->type_name());
        ScreenshotViewer& v = *vw.v;
        vw.open();
        settle(v);
        // An ASSERT, because the lines below index up to files[2].
        ASSERT_EQ(v.files.size(), 3u);
        EXPECT_EQ(v.shown_file(), v.files[0]);
        v.PreviousPicture();  // previous from the first: the last
        settle(v);
        EXPECT_EQ(v.whichScreenShotIsShown, 2);
        EXPECT_EQ(v.shown_file(), v.files[2]);
        v.NextPicture();  // next from the last: the first
        settle(v);
        EXPECT_EQ(v.whichScreenShotIsShown, 0);
        EXPECT_EQ(v.shown_file(), v.files[0]);
        v.NextPicture();
        settle(v);
        EXPECT_EQ(v.shown_file(), v.files[1]);
    }
    // Each viewer shows into its own panel.
    EXPECT_NE(obj("GalleryCanvas/Picture")->get_component<engine::UiImage>()->sprite,
              obj("GalleryCanvas/Preview")->get_component<engine::UiImage>()->sprite);
}

TEST_F(GalleryTest, ThePictureIsSetOnThePanelWithItsOwnSize) {
    three_files();
    shots_->LOAD_GALLERY_FUN();
    settle(*shots_);
    auto* image = obj("GalleryCanvas/Picture")->get_component<engine::UiImage>();
    ASSERT_FALSE(image->sprite.empty());
    // The asset size is in units of 100 pixels, so the 4 x 3 picture measures 0.04 x 0.03 and is
    // multiplied back.
    const engine::Vec2 size = g().world().assets().sprite_size(image->sprite.name);
    EXPECT_FLOAT_EQ(size.x * 100, 4);  // a.png is 4 x 3
    EXPECT_FLOAT_EQ(size.y * 100, 3);
    // Each picture keeps its shape inside the 400 x 300 window: 4:3 fills it, 5:3 and 6:3
    // are as wide as the window and lower.
    EXPECT_FLOAT_EQ(image->size.x, 400);
    EXPECT_FLOAT_EQ(image->size.y, 300);
    // At a width of 400 the heights are 400 * 3 / 5 = 240 for b.png and 400 * 3 / 6 = 200 for
    // c.png.
    for (float height : {240.0f, 200.0f}) {
        shots_->NextPicture();
        settle(*shots_);
        EXPECT_FLOAT_EQ(image->size.x, 400);
        EXPECT_FLOAT_EQ(image->size.y, height);
    }
}

// The steps are taken without settling in between, so the index runs from 0 to 2 while earlier
// pictures may still be on their way.
TEST_F(GalleryTest, RapidStepsShowOnlyTheLastPictureAskedFor) {
    three_files();
    shots_->LOAD_GALLERY_FUN();
    shots_->NextPicture();
    shots_->NextPicture();
    settle(*shots_);
    EXPECT_EQ(shots_->whichScreenShotIsShown, 2);
    EXPECT_EQ(shots_->shown_file(), shots_->files[2]);
    g().frames(3);  // no late result of an earlier step replaces it
    EXPECT_EQ(shots_->shown_file(), shots_->files[2]);
}

TEST_F(GalleryTest, OneFileShowsTheSamePictureEitherWay) {
    write_png(folder() / "only.png", solid(2, 2, 9, 9, 9));
    shots_->LOAD_GALLERY_FUN();
    settle(*shots_);
    // With one file, both directions wrap back to index 0. The loop runs over member pointers so
    // both steps get the same checks.
    for (auto step : {&ScreenshotViewer::NextPicture, &ScreenshotViewer::PreviousPicture}) {
        (shots_->*step)();
        // Checked before settling, since the index and the name are the same before and after and
        // would not show that a new read began.
        EXPECT_TRUE(shots_->picture_pending());  // shown again, read afresh
        settle(*shots_);
        EXPECT_EQ(shots_->whichScreenShotIsShown, 0);
        EXPECT_EQ(name_of(shots_->shown_file()), "only.png");
    }
}

TEST_F(GalleryTest, EmptyFolderAndSteppingBeforeOpeningShowNothing) {
    // Nothing has been listed yet, so a step has no picture to move to and must leave the index at
    // 0.
    shots_->NextPicture();
    shots_->PreviousPicture();
    EXPECT_FALSE(shots_->picture_pending());
    EXPECT_EQ(shots_->whichScreenShotIsShown, 0);

    // The contents are a valid PNG, so it is the name that keeps this file out of the list.
    write_png(folder() / "elsewhere.txt", solid(2, 2, 1, 1, 1));  // not a "*.png"
    fs::create_directories(folder() / "older" / "nested.png");        // folders, and PNGs in them, are not listed
    write_png(folder() / "older" / "inside.png", solid(2, 2, 1, 1, 1));
    shots_->LOAD_GALLERY_FUN();
    // The panel opens even when there is no picture to put on it.
    EXPECT_TRUE(obj("GalleryCanvas")->active_self());
    EXPECT_TRUE(shots_->files.empty());
    shots_->NextPicture();
    shots_->PreviousPicture();
    // Gives a picture wrongly asked for by the steps a chance to turn up before the checks.
    g().frames(2);
    EXPECT_FALSE(shots_->picture_pending());
    EXPECT_EQ(shots_->whichScreenShotIsShown, 0);
    EXPECT_TRUE(obj("GalleryCanvas/Picture")->get_component<engine::UiImage>()->sprite.empty());
}

TEST_F(GalleryTest, OpenAndCloseSwapMenuAndPanelAndBringBackEveryControl) {
    shots_->LOAD_GALLERY_FUN();
    EXPECT_FALSE(obj("Canvas/Menu")->active_self());
    EXPECT_TRUE(obj("GalleryCanvas")->active_self());
    // Hidden by hand so that its return below can only come from closing the gallery.
    obj("Canvas/CameraButton")->set_active(false);
    shots_->Gallery_OUT();
    EXPECT_TRUE(obj("Canvas/Menu")->active_self());
    EXPECT_FALSE(obj("GalleryCanvas")->active_self());
    EXPECT_TRUE(obj("Canvas/CameraButton")->active_self());
    EXPECT_TRUE(obj("Canvas/Hint")->active_self());  // hidden since the scene started
}

TEST_F(GalleryTest, AViewerThatHidesItsOwnObjectStillShowsAndSteps) {
    // The component sits on the menu it hides when the gallery opens, so it has no frames
    // of its own while the gallery is open.
    three_files();
    // A second viewer, separate from the scene's own, placed on an object that also serves as its
    // menu.
    auto& host = g().world().create_object("ShotsOnMenu");
    auto& v = host.add_component<Tovrin_ScreenShot>();
    v.menu = host.shared_from_this();
    v.Gallery_Canvas = obj("GalleryCanvas")->shared_from_this();
    v.pic_panel = obj("GalleryCanvas/Picture")->shared_from_this();
    g().frames(1);
    // There is no settle here on purpose: once its object is hidden the component gets no frames
    // to collect a picture in, so the picture must be in place when this call returns.
    v.LOAD_GALLERY_FUN();
    EXPECT_FALSE(host.active_self());
    EXPECT_FALSE(v.picture_pending());
    EXPECT_EQ(name_of(v.shown_file()), "a.png");
    EXPECT_FALSE(obj("GalleryCanvas/Picture")->get_component<engine::UiImage>()->sprite.empty());
    // Stepping has to finish within the call as well; back from index 0 wraps to c.png.
    v.PreviousPicture();
    EXPECT_EQ(name_of(v.shown_file()), "c.png");
    v.Gallery_OUT();
    EXPECT_TRUE(host.active_self());
}

TEST_F(GalleryTest, ReopeningShowsThePictureAtTheKeptIndex) {
    three_files();
    shots_->LOAD_GALLERY_FUN();
    shots_->NextPicture();
    settle(*shots_);
    // Kept as a copy, because shown_file changes as the viewer goes on.
    const std::string on_show = shots_->shown_file();
    shots_->Gallery_OUT();
    shots_->LOAD_GALLERY_FUN();
    settle(*shots_);
    // The index survives closing, so the gallery reopens on the second picture and not on the
    // first.
    EXPECT_EQ(shots_->whichScreenShotIsShown, 1);
    EXPECT_EQ(shots_->shown_file(), on_show);
}

TEST_F(GalleryTest, AKeptIndexPastAShorterListIsClampedToTheLastPicture) {
    three_files();
    shots_->LOAD_GALLERY_FUN();
    shots_->PreviousPicture();  // index 2, c.png
    settle(*shots_);
    shots_->Gallery_OUT();
    // Removed while the gallery is closed, so reopening lists one file and the kept index 2 has to
    // come down to 0.
    fs::remove(folder() / "b.png");
    fs::remove(folder() / "c.png");
    shots_->LOAD_GALLERY_FUN();
    settle(*shots_);
    ASSERT_EQ(shots_->files.size(), 1u);
    EXPECT_EQ(shots_->whichScreenShotIsShown, 0);
    EXPECT_EQ(name_of(shots_->shown_file()), "a.png");
}

TEST_F(GalleryTest, ACaptureWhileOpenIsReachableOnlyAfterReopening) {
    three_files();
    shots_->LOAD_GALLERY_FUN();
    settle(*shots_);
    // The capture is taken with the gallery open, after its list of three was made.
    shots_->TakeAShot();
    g().frames(1);
    finish_writes();
    const std::string shot = "Screenshot05-03-2021-14-07-09.png";
    // The file is known to be in the folder before stepping starts, so not meeting it below is due
    // to the list and not to a late write.
    ASSERT_TRUE(fs::exists(folder() / shot));
    // Four steps over three files go to 1, 2, 0 and 1, which visits the whole list and wraps once.
    for (int i = 0; i < 4; ++i) {
        shots_->NextPicture();
        settle(*shots_);
        EXPECT_NE(name_of(shots_->shown_file()), shot);
    }
    EXPECT_EQ(shots_->files.size(), 3u);
    shots_->Gallery_OUT();
    shots_->LOAD_GALLERY_FUN();
    settle(*shots_);
    ASSERT_EQ(shots_->files.size(), 4u);
    bool reached = false;
    // The kept index is 1 and the list now holds four, so the steps go to 2, 3, 0 and 1 and reach
    // the capture wherever it was sorted in.
    for (int i = 0; i < 4 && !reached; ++i) {
        shots_->NextPicture();
        settle(*shots_);
        reached = name_of(shots_->shown_file()) == shot;
    }
    EXPECT_TRUE(reached);
}

TEST_F(GalleryTest, AFileRemovedAfterListingKeepsThePictureAndSteppingGoesOn) {
    three_files();
    shots_->LOAD_GALLERY_FUN();
    settle(*shots_);
    // The list still names b.png, so the next step asks for a file that is gone.
    fs::remove(folder() / "b.png");
    shots_->NextPicture();
    settle(*shots_);
    // The index moves on although the picture does not: it stands at 1 while a.png stays on show.
    // That is why the following step reaches c.png and does not try b.png again.
    EXPECT_EQ(shots_->whichScreenShotIsShown, 1);
    EXPECT_EQ(name_of(shots_->shown_file()), "a.png");
    // rfind with a start of 0 can match only at the beginning, so this tests the prefix of the
    // newest log line.
    EXPECT_EQ(g().world().log().lines().back().rfind("Screenshot not shown: ", 0), 0u);
    shots_->NextPicture();
    settle(*shots_);
    EXPECT_EQ(name_of(shots_->shown_file()), "c.png");
}

TEST_F(GalleryTest, PicturesThatCannotBeDecodedAreSkippedSafely) {
    // A valid picture, cut in half below to make the truncated case.
    const auto good = engine::encode_png(solid(3, 3, 5, 5, 5)).value;
    struct Row { const char* what; std::vector<std::uint8_t> bytes; };
    // The last two rows have headers with a correct checksum but very large sizes: 100000 x 100000
    // is ten thousand million pixels, more than 32 bits can count, and 8000 x 8000 is 64 million,
    // or 256 MB as RGBA.
    const Row rows[] = {
        {"not a png", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"empty", {}},
        {"huge", png_claiming(100000, 100000)},
        {"beyond the pixel limit", png_claiming(8000, 8000)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Each row gets a new game, so the viewer starts at index 0 and the log holds no line from
        // the row before.
        make_game({});
        write_png(folder() / "a.png", solid(4, 3, 255, 0, 0));
        // Written as raw bytes, since write_png would encode them into a proper picture.
        ASSERT_EQ(engine::write_file_atomic(folder() / "b.png", r.bytes), "");
        write_png(folder() / "c.png", solid(6, 3, 0, 0, 255));

        // The decoder is asked directly first; then the same file is met by stepping in the
        // gallery.
        EXPECT_FALSE(ScreenshotViewer::GetScreenshotImage((folder() / "b.png").string()));
        shots_->LOAD_GALLERY_FUN();
        settle(*shots_);
        // The panel's sprite name is noted before the failed step, to show afterwards that the
        // panel itself was left alone and not just the reported file name.
        const std::string sprite = obj("GalleryCanvas/Picture")->get_component<engine::UiImage>()->sprite.name;
        shots_->NextPicture();
        settle(*shots_);
        EXPECT_EQ(shots_->whichScreenShotIsShown, 1);
        EXPECT_EQ(name_of(shots_->shown_file()), "a.png");
        EXPECT_EQ(obj("GalleryCanvas/Picture")->get_component<engine::UiImage>()->sprite.name, sprite);
        EXPECT_EQ(g().world().log().lines().back().rfind("Screenshot not shown: ", 0), 0u);
        shots_->NextPicture();
        settle(*shots_);
        EXPECT_EQ(name_of(shots_->shown_file()), "c.png");
    }
}

// Works without a game, because the decoding function is static.
TEST(GetScreenshotImage, DecodesAPictureAndGivesNothingForAMissingFile) {
    const fs::path dir = testing_support::make_temp_dir("shots");
    // Width, height and the colour bytes all differ, so swapped sizes or channels would show.
    write_png(dir / "x.png", solid(7, 2, 1, 2, 3));
    auto img = ScreenshotViewer::GetScreenshotImage((dir / "x.png").string());
    // Must hold before the result is dereferenced below.
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 7);
    EXPECT_EQ(img->height, 2);
    EXPECT_EQ(img->rgba[0], 1);
    EXPECT_FALSE(ScreenshotViewer::GetScreenshotImage((dir / "missing.png").string()));
    fs::remove_all(dir);
}

// Pictures are listed in the order they were taken, newest last: by the time in a
// capture's name (day first, so not by name) and its copy number, else by the file's own time.
TEST_F(GalleryTest, PicturesAreListedInTheOrderTheyWereTaken) {
    // Turns a local date into a system clock time. The -1 leaves it to mktime to decide on
    // daylight saving, which matters as one date is in June and the other in December.
    auto local = [](int d, int mo, int y, int h, int mi) {
        std::tm t{};
        t.tm_mday = d; t.tm_mon = mo - 1; t.tm_year = y - 1900; t.tm_hour = h; t.tm_min = mi; t.tm_isdst = -1;
        return std::chrono::system_clock::from_time_t(std::mktime(&t));
    };
    for (const char* name : {"Screenshot01-01-2027-09-00-00.png", "Screenshot24-12-2026-10-00-00.png",
                             "Screenshot31-12-2026-23-59-59.png", "Screenshot31-12-2026-23-59-59_10.png",
                             "Screenshot31-12-2026-23-59-59_2.png", "holiday.png", "Screenshot-odd.png"})
        write_png(folder() / name, solid(2, 2, 9, 9, 9));
    // Set after the files are written, because writing gives them the current time. 28 December
    // puts this one between two captures.
    fs::last_write_time(folder() / "holiday.png", std::chrono::file_clock::from_sys(local(28, 12, 2026, 12, 0)));
    // The name begins like a capture's but carries no date, so its file time of June 2020 counts
    // and puts it first.
    fs::last_write_time(folder() / "Screenshot-odd.png", std::chrono::file_clock::from_sys(local(1, 6, 2020, 8, 0)));
    shots_->LOAD_GALLERY_FUN();
    settle(*shots_);
    std::vector<std::string> names;
    for (auto& f : shots_->files) names.push_back(name_of(f));
    // Sorting by text would put 01-01-2027 ahead of 24-12-2026, and _10 ahead of _2; here the year
    // decides, and copy numbers compare as numbers, with the unnumbered file before its copies.
    EXPECT_EQ(names, (std::vector<std::string>{"Screenshot-odd.png", "Screenshot24-12-2026-10-00-00.png", "holiday.png",
                                               "Screenshot31-12-2026-23-59-59.png", "Screenshot31-12-2026-23-59-59_2.png",
                                               "Screenshot31-12-2026-23-59-59_10.png", "Screenshot01-01-2027-09-00-00.png"}));
}

namespace {
// Services whose disk is slow: a saved picture reaches the folder only when the writes
// are waited for.
class SlowDisk : public engine::SystemServices {
public:
    // Holds a reference to the real services, which must outlive this object.
    explicit SlowDisk(engine::SystemServices& real) : real_(real) {}
    std::string data_folder() const override { return real_.data_folder(); }
    std::vector<std::string> list_files(const std::string& f, const std::string& p) const override { return real_.list_files(f, p); }
    std::optional<engine::Image> load_png(const std::string& p) const override { return real_.load_png(p); }
    // Nothing reaches the disk here and the callback is not called yet; the picture, path and
    // callback wait in the queue.
    void save_png_async(engine::Image i, const std::string& p, std::function<void(bool)> d) override {
        pending_.push_back({std::move(i), p, std::move(d)});
    }
    void finish_writes() override {
        // The queue is handed over in the order the saves came in. The real services are waited
        // for last, as before the handover they would know nothing of these pictures.
        for (auto& w : pending_) real_.save_png_async(std::move(w.image), w.path, std::move(w.done));
        pending_.clear();
        real_.finish_writes();
    }
    std::optional<std::int32_t> get_int(const std::string& k) const override { return real_.get_int(k); }
    void set_int(const std::string& k, std::int32_t v) override { real_.set_int(k, v); }
    engine::NetworkReachability reachability() const override { return real_.reachability(); }
    // Opening a link and quitting do nothing here, so a test cannot leave the game.
    void open_url(const std::string&) override {}
    void quit() override {}

private:
    struct Write { engine::Image image; std::string path; std::function<void(bool)> done; };
    engine::SystemServices& real_;
    // Saves still queued when the object goes away are dropped.
    std::vector<Write> pending_;
};
}  // namespace

// A gallery opened while the last capture is still being written lists and shows it.
TEST_F(GalleryTest, AGalleryOpenedRightAfterACaptureHasTheNewPicture) {
    three_files();
    // Wraps the services the world is using now, so listing and loading still work on the real
    // folder and just the saving is held back.
    SlowDisk disk(*g().world().services());
    g().world().set_services(&disk);
    shots_->TakeAShot();
    g().frames(1);
    // Confirms that the capture is waiting in the queue; otherwise the test would pass without the
    // gallery having to wait for anything.
    ASSERT_FALSE(fs::exists(folder() / "Screenshot05-03-2021-14-07-09.png")) << "still being written";
    // The test itself never finishes the writes, so the fourth file can appear only if the viewer
    // does so through the world's services before listing.
    shots_->LOAD_GALLERY_FUN();
    settle(*shots_);
    EXPECT_EQ(shots_->files.size(), 4u);
    bool listed = false;
    // Looks for the name anywhere in the list, since its position depends on the times of the
    // other files.
    for (auto& f : shots_->files) listed |= name_of(f) == "Screenshot05-03-2021-14-07-09.png";
    EXPECT_TRUE(listed);
    // The disk is a local that is destroyed before the fixture's game, so the world is pointed
    // back at the session's services first.
    g().world().set_services(&g().session().services());
}
