// The video module: VideoEncoder on FFmpeg.
#include "platform/video/VideoEncoder.h"

#include <stdexcept>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace glyph {
namespace {

constexpr int CHANNELS = VideoSettings::AUDIO_CHANNEL_COUNT;
constexpr int KEYFRAME_SECONDS = 2;

// FFmpeg's calls report failure as a negative number; zero and above are results.
void Check(int result, const char* step) {
    if (result >= 0)
        return;
    char reason[AV_ERROR_MAX_STRING_SIZE];
    throw std::runtime_error(std::string(step) + ": " + av_make_error_string(reason, sizeof reason, result));
}

// For the calls that report failure by a null pointer instead.
template <class T>
T* Check(T* object, const char* step) {
    if (!object)
        throw std::runtime_error(std::string(step) + " failed");
    return object;
}

// One deleter for all the FFmpeg types, chosen by overload. Those that take a pointer's address
// clear only the parameter, which is a copy.
struct Free {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
    void operator()(SwsContext* converter) const { sws_freeContext(converter); }
    void operator()(AVFormatContext* file) const {
        // Does nothing once Finish has closed the file, since that leaves pb null.
        avio_closep(&file->pb);
        avformat_free_context(file);
    }
};
template <class T>
using Owned = std::unique_ptr<T, Free>;

// One stream of the file, with its codec and the frame that is filled for it.
class Track {
public:
    // The stream belongs to the file and is freed with it, so it is held as a plain pointer.
    Track(AVFormatContext& file, AVCodecID id)
        : m_codec(Check(avcodec_alloc_context3(Check(avcodec_find_encoder(id), "Finding an encoder")),
                        "Making an encoder")),
          m_frame(Check(av_frame_alloc(), "Making a frame")), m_file(file),
          m_stream(Check(avformat_new_stream(&file, nullptr), "Adding a stream")),
          m_packet(Check(av_packet_alloc(), "Making a packet")) {}

    // Once the codec's settings are filled in.
    void Open() {
        // MP4 keeps the codec's headers once for the whole file, not in the packets. The flag must
        // be set before the codec is opened, and the stream described after, when those headers
        // exist.
        m_codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        Check(avcodec_open2(m_codec.get(), nullptr, nullptr), "Opening an encoder");
        Check(avcodec_parameters_from_context(m_stream->codecpar, m_codec.get()), "Describing a stream");
        // Only a wish: writing the file's header may change it, so Encode converts the times.
        m_stream->time_base = m_codec->time_base;
    }

    // Null drains the codec.
    void Encode(const AVFrame* frame) {
        Check(avcodec_send_frame(m_codec.get(), frame), "Encoding");
        // A frame may yield no packet or several. EAGAIN means that the codec wants more input,
        // and EOF that it is drained; neither is an error.
        for (int result; (result = avcodec_receive_packet(m_codec.get(), m_packet.get())) != AVERROR(EAGAIN) &&
                         result != AVERROR_EOF;) {
            Check(result, "Encoding");
            // If the stream counts in 1/15360 of a second, frame 45 at 30 frames a second becomes
            // 45 * 512 = 23040.
            av_packet_rescale_ts(m_packet.get(), m_codec->time_base, m_stream->time_base);
            m_packet->stream_index = m_stream->index;
            // Takes over the packet's data and leaves the packet blank, ready to be filled again.
            Check(av_interleaved_write_frame(&m_file, m_packet.get()), "Writing the video");
        }
    }

    const Owned<AVCodecContext> m_codec;
    const Owned<AVFrame> m_frame;

private:
    AVFormatContext& m_file;
    AVStream* m_stream;
    Owned<AVPacket> m_packet;
};

Owned<AVFormatContext> CreateFile() {
    av_log_set_level(AV_LOG_ERROR);
    AVFormatContext* file = nullptr;
    // Only the format is chosen here. The file on disk is created later, once both codecs have
    // opened.
    Check(avformat_alloc_output_context2(&file, nullptr, "mp4", nullptr), "Starting the video");
    return Owned<AVFormatContext>(file);
}

class Mp4Encoder final : public VideoEncoder {
public:
    Mp4Encoder(const std::string& path, const VideoSettings& settings) {
        // Both streams must be described before the header is written, as it lists them.
        OpenVideo(settings);
        OpenAudio(settings);
        // The prefix keeps a colon in the path from being read as the end of a protocol's name.
        Check(avio_open(&m_file->pb, ("file:" + path).c_str(), AVIO_FLAG_WRITE), "Creating the video");
        Check(avformat_write_header(m_file.get(), nullptr), "Writing the video");
    }

    void WriteFrame(std::span<const uint8_t> rgba, int64_t frameNumber) override {
        AVFrame& frame = *m_video.m_frame;
        const int stride = frame.width * 4;
        // The converter trusts the sizes it is given and would read past a short buffer. A frame
        // of 1280 by 720 needs 5120 * 720 = 3686400 bytes.
        if (rgba.size() != static_cast<size_t>(stride) * frame.height)
            throw std::runtime_error("A frame has the wrong size");
        const uint8_t* const planes[4] = {rgba.data()};
        const int strides[4] = {stride};
        // The codec may still hold the last picture; if so, the frame gets a new buffer rather
        // than changing it.
        Check(av_frame_make_writable(&frame), "Making a frame");
        sws_scale(m_converter.get(), planes, strides, 0, frame.height, frame.data, frame.linesize);
        // The time base is one frame, so the number is the time. After a skipped number the
        // picture before it stays longer.
        frame.pts = frameNumber;
        m_video.Encode(&frame);
    }

    void WriteSamples(std::span<const float> samples) override {
        AVFrame& frame = *m_audio.m_frame;
        // The codec takes blocks of a fixed size. With 1024 samples a channel a block is 2048
        // floats, so 5000 floats make two frames and 904 wait for the next call.
        const size_t block = static_cast<size_t>(frame.nb_samples) * CHANNELS;
        m_samples.insert(m_samples.end(), samples.begin(), samples.end());
        size_t start = 0;
        for (; start + block <= m_samples.size(); start += block) {
            Check(av_frame_make_writable(&frame), "Making a frame");
            // Input alternates between the channels, but the codec wants one plane for each: float
            // 5 goes to channel 1, position 2.
            for (size_t i = 0; i < block; ++i)
                reinterpret_cast<float*>(frame.data[i % CHANNELS])[i / CHANNELS] = m_samples[start + i];
            m_audio.Encode(&frame);
            // Counted in samples of one channel, to match the time base of one over the sample
            // rate.
            frame.pts += frame.nb_samples;
        }
        m_samples.erase(m_samples.begin(), m_samples.begin() + static_cast<ptrdiff_t>(start));
    }

    void Finish() override {
        // The codecs hold frames back, so both are drained before the trailer closes the file's
        // index.
        m_video.Encode(nullptr);
        m_audio.Encode(nullptr);
        Check(av_write_trailer(m_file.get()), "Finishing the video");
        // Closed here and not left to the deleter, which could not report that the last bytes
        // failed to be written.
        Check(avio_closep(&m_file->pb), "Finishing the video");
    }

private:
    void OpenVideo(const VideoSettings& settings) {
        AVCodecContext& codec = *m_video.m_codec;
        AVFrame& frame = *m_video.m_frame;
        frame.width = codec.width = settings.m_width;
        frame.height = codec.height = settings.m_height;
        frame.format = codec.pix_fmt = AV_PIX_FMT_YUV420P;
        codec.time_base = {1, settings.m_fps};
        codec.framerate = {settings.m_fps, 1};
        // At 30 frames a second a keyframe comes at least every 60 frames, which bounds how far a
        // player must decode after a seek.
        codec.gop_size = settings.m_fps * KEYFRAME_SECONDS;
        codec.bit_rate = settings.m_videoBitRate;
        // What the converter produces, whatever the size.
        codec.colorspace = AVCOL_SPC_SMPTE170M;
        // The result is not checked, so an encoder that has no such option still opens.
        av_opt_set(codec.priv_data, "preset", "superfast", 0);
        m_video.Open();
        Check(av_frame_get_buffer(&frame, 0), "Making a frame");
        // Both sizes are the same: only the colours are converted, from RGBA to YUV.
        m_converter.reset(Check(sws_getContext(codec.width, codec.height, AV_PIX_FMT_RGBA, codec.width, codec.height,
                                               codec.pix_fmt, SWS_BILINEAR, nullptr, nullptr, nullptr),
                                "Making a converter"));
    }

    void OpenAudio(const VideoSettings& settings) {
        AVCodecContext& codec = *m_audio.m_codec;
        AVFrame& frame = *m_audio.m_frame;
        frame.format = codec.sample_fmt = AV_SAMPLE_FMT_FLTP;
        frame.sample_rate = codec.sample_rate = settings.m_sampleRate;
        codec.time_base = {1, settings.m_sampleRate};
        codec.bit_rate = settings.m_audioBitRate;
        av_channel_layout_default(&codec.ch_layout, CHANNELS);
        av_channel_layout_default(&frame.ch_layout, CHANNELS);
        m_audio.Open();
        // The codec sets its frame size on opening, so the buffer can be made only after that.
        frame.nb_samples = codec.frame_size;
        frame.pts = 0;
        Check(av_frame_get_buffer(&frame, 0), "Making a frame");
    }

    // Declared before the tracks, which refer to it, so that it is made first and destroyed last.
    Owned<AVFormatContext> m_file = CreateFile();
    Track m_video{*m_file, AV_CODEC_ID_H264};
    Track m_audio{*m_file, AV_CODEC_ID_AAC};
    Owned<SwsContext> m_converter;
    // Those that do not yet fill a frame.
    std::vector<float> m_samples;
};

} // namespace

// The caller owns the result; VideoEncoder::Open puts it in a unique_ptr. The destructor is
// virtual, so deleting it there runs this module's code.
VideoEncoder* CreateVideoEncoder(const char* path, const VideoSettings& settings) {
    return new Mp4Encoder(path, settings);
}

} // namespace glyph
