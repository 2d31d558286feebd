<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Main</name>
    <message>
        <source>Title</source>
        <translation>Brisvale 视频转换器</translation>
    </message>
    <message>
        <source>HelpUrl</source>
        <translation>https://help.brisvale.example/converter/zh</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>tool_addItemTitle</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>tool_trimItemTitle</source>
        <translation>剪切</translation>
    </message>
    <message>
        <source>tool_rotateItemTitle</source>
        <translation>旋转</translation>
    </message>
    <message>
        <source>tool_cropItemTitle</source>
        <translation>裁剪</translation>
    </message>
    <message>
        <source>tool_effectItemTitle</source>
        <translation>特效</translation>
    </message>
    <message>
        <source>tool_watermarkItemTitle</source>
        <translation>水印</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Image type</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Text type</source>
        <translation>文字</translation>
    </message>
    <message>
        <source>WaterMark</source>
        <translation>水印</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>透明度</translation>
    </message>
    <message>
        <source>select a file</source>
        <translation>选择一张图片作为水印</translation>
    </message>
    <message>
        <source>Text colour</source>
        <translation>文字颜色</translation>
    </message>
    <message>
        <source>Watermark_Image_Unreadable</source>
        <translation>无法读取这张图片，水印保留原来的图片。</translation>
    </message>
    <message>
        <source>Watermark_Image_Path_Too_Long</source>
        <translation>这张图片的路径太长，水印保留原来的图片。</translation>
    </message>
    <message>
        <source>Drag media files into this area</source>
        <translation>将媒体文件拖到这里</translation>
    </message>
    <message>
        <source>Select Target Format from list</source>
        <translation>然后在下方列表中选择目标格式</translation>
    </message>
    <message>
        <source>Target Format</source>
        <translation>目标格式</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>高级设置</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>编码</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>帧率</translation>
    </message>
    <message>
        <source>Bit Rate</source>
        <translation>码率</translation>
    </message>
    <message>
        <source>a_Channel</source>
        <translation>声道</translation>
    </message>
    <message>
        <source>a_Sample Rate</source>
        <translation>采样率</translation>
    </message>
    <message>
        <source>a_Bit Rate</source>
        <translation>码率</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Create custom</source>
        <translation>新建自定义</translation>
    </message>
    <message>
        <source>Keep_Origen</source>
        <translation>保持原样</translation>
    </message>
    <message>
        <source>inputTishiTitle</source>
        <translation>自定义预设的名称：</translation>
    </message>
    <message>
        <source>inputCancelTitle</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>inputOkTitle</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>等待中</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>已完成</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>Amalgamating</source>
        <translation>合并中</translation>
    </message>
    <message>
        <source> </source>
        <translation> </translation>
    </message>
    <message>
        <source>OuputDir</source>
        <translation>已转换</translation>
    </message>
    <message>
        <source>OuputName</source>
        <translation>已转换（默认）</translation>
    </message>
    <message>
        <source>Other...</source>
        <translation>其他...</translation>
    </message>
    <message>
        <source>Output:</source>
        <translation>输出：</translation>
    </message>
    <message>
        <source>Merge All Videos:</source>
        <translation>合并全部文件：</translation>
    </message>
    <message>
        <source>Convert ALL</source>
        <translation>全部转换</translation>
    </message>
    <message>
        <source>Convert Cancle</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Main_Sel_Dir_Hit</source>
        <translation>选择存放转换后文件的文件夹</translation>
    </message>
    <message>
        <source>AlertMessageText</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>File_Informative</source>
        <translation>该文件已不存在：</translation>
    </message>
    <message>
        <source>File_Type_Error</source>
        <translation>无法转换：不支持这些文件类型。</translation>
    </message>
    <message>
        <source>File_Unreadable_Error</source>
        <translation>以下文件无法读取，未能添加（不存在、为空、已损坏，或不是视频或音频文件）：</translation>
    </message>
    <message>
        <source>File_More_Count</source>
        <translation>以及另外 %1 个文件</translation>
    </message>
    <message>
        <source>File_Name_Not_Text</source>
        <translation>无法添加这些文件：其文件名不是 UTF-8 文本，转换器无法传递。请重命名后再添加：</translation>
    </message>
    <message>
        <source>Preset_Unreadable</source>
        <translation>无法使用预设“%1”：其文件为空或已损坏，或其中的数值或输出格式无法使用。未选用该预设，目标格式保持不变。</translation>
    </message>
    <message>
        <source>error</source>
        <translation>不支持的音频</translation>
    </message>
    <message>
        <source>AAC3_Error_Message</source>
        <translation>以下文件的音轨为 AC-3 格式，无法读取，未添加：</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>源文件</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>目标</translation>
    </message>
    <message>
        <source>Amalgamate Video</source>
        <translation>正在合并文件</translation>
    </message>
    <message>
        <source>Snapshot failed</source>
        <translation>无法保存截图。</translation>
    </message>
    <message>
        <source>Custom_Name_Invalid</source>
        <translation>无法使用该预设名称：名称不能为空、不能以 &quot;.&quot; 开头，也不能包含 &quot;/&quot;。</translation>
    </message>
    <message>
        <source>Custom_Save_Failed</source>
        <translation>无法保存自定义预设。</translation>
    </message>
    <message>
        <source>Output_Not_Writable</source>
        <translation>未转换任何文件：无法在输出文件夹中写入文件。请选择其他文件夹。</translation>
    </message>
    <message>
        <source>Edit_Files_Gone</source>
        <translation>以下文件无法转换：其编辑所用的文件已不存在。其他文件照常转换。</translation>
    </message>
    <message>
        <source>Watermark_Picture_Gone</source>
        <translation>%1：其水印图片已不存在：%2</translation>
    </message>
    <message>
        <source>Subtitle_File_Gone</source>
        <translation>%1：其字幕文件已不存在：%2</translation>
    </message>
    <message>
        <source>Merge_Failed</source>
        <translation>无法合并这些文件。</translation>
    </message>
    <message>
        <source>Merge_Failed_Informative</source>
        <translation>合并时不会重新转换文件，因此各文件必须一致：相同的流类型、编码、画面尺寸、帧率、采样率和声道。所有转换好的文件仍保留在输出文件夹中。</translation>
    </message>
    <message>
        <source>Merge_Outputs_Kept</source>
        <translation>所有转换好的文件仍保留在输出文件夹中。</translation>
    </message>
    <message>
        <source>Merge_Streams_Video_Audio</source>
        <translation>画面和声音</translation>
    </message>
    <message>
        <source>Merge_Streams_Video</source>
        <translation>只有画面</translation>
    </message>
    <message>
        <source>Merge_Streams_Audio</source>
        <translation>只有声音</translation>
    </message>
    <message>
        <source>Merge_Differ_Streams</source>
        <translation>“%1”包含%2，而“%3”包含%4。请只合并内容一致的文件：都有画面和声音，或都只有其中一种。</translation>
    </message>
    <message>
        <source>Merge_Differ_Video_Codec</source>
        <translation>“%1”的画面编码为 %2，“%3”的为 %4。请在设置中选定同一种视频编码，然后重新转换这些文件。</translation>
    </message>
    <message>
        <source>Merge_Differ_Audio_Codec</source>
        <translation>“%1”的声音编码为 %2，“%3”的为 %4。请在设置中选定同一种音频编码，然后重新转换这些文件。</translation>
    </message>
    <message>
        <source>Merge_Differ_Frame_Size</source>
        <translation>“%1”的画面尺寸为 %2，“%3”的为 %4。请在设置中选定同一种画面尺寸，然后重新转换这些文件。</translation>
    </message>
    <message>
        <source>Merge_Differ_Pixel_Format</source>
        <translation>“%1”的画面以 %2 格式存储，“%3”的以 %4 格式存储：它们的源文件色彩存储方式不同，任何设置都无法改变。请把这类文件分批合并。</translation>
    </message>
    <message>
        <source>Merge_Differ_Shape</source>
        <translation>“%1”的画面显示比例为 %2，“%3”的为 %4。请在设置中选定同一种画面尺寸，然后重新转换这些文件。</translation>
    </message>
    <message>
        <source>Merge_Differ_Colour</source>
        <translation>“%1”的色彩标记为 %2，“%3”的为 %4：它们的源文件描述色彩的方式不同，任何设置都无法改变。请把这类文件分批合并。</translation>
    </message>
    <message>
        <source>Merge_Colour_HD</source>
        <translation>高清色彩（BT.709）</translation>
    </message>
    <message>
        <source>Merge_Colour_SD_NTSC</source>
        <translation>NTSC 标清色彩（BT.601）</translation>
    </message>
    <message>
        <source>Merge_Colour_SD_PAL</source>
        <translation>PAL 标清色彩（BT.601）</translation>
    </message>
    <message>
        <source>Merge_Colour_UHD</source>
        <translation>超高清色彩（BT.2020）</translation>
    </message>
    <message>
        <source>Merge_Colour_PQ</source>
        <translation>HDR 亮度（PQ）</translation>
    </message>
    <message>
        <source>Merge_Colour_HLG</source>
        <translation>HDR 亮度（HLG）</translation>
    </message>
    <message>
        <source>Merge_Colour_Limited</source>
        <translation>有限范围（16 至 235）</translation>
    </message>
    <message>
        <source>Merge_Colour_Full</source>
        <translation>完整范围（0 至 255）</translation>
    </message>
    <message>
        <source>Merge_Differ_Frame_Rate</source>
        <translation>“%1”为每秒 %2 帧，“%3”为每秒 %4 帧。请在设置中选定同一种帧率，然后重新转换这些文件。</translation>
    </message>
    <message>
        <source>Merge_Differ_Sample_Rate</source>
        <translation>“%1”的声音采样率为 %2 Hz，“%3”的为 %4 Hz。请在设置中选定同一种采样率，然后重新转换这些文件。</translation>
    </message>
    <message>
        <source>Merge_Differ_Channels</source>
        <translation>“%1”的声音有 %2 个声道，“%3”的有 %4 个。请在设置中选定同一声道数，然后重新转换这些文件。</translation>
    </message>
    <message>
        <source>Merge_Differ_Turn</source>
        <translation>“%1”显示时旋转 %2 度，“%3”旋转 %4 度。旋转不同的文件无法直接拼接，请分批合并。</translation>
    </message>
    <message>
        <source>Merge_Differ_Video_Set_Up</source>
        <translation>“%1”的画面编码规格为 %2，“%3”的为 %4。请使用同一个预设和相同的设置重新转换这些文件。</translation>
    </message>
    <message>
        <source>Merge_Differ_Audio_Set_Up</source>
        <translation>“%1”的声音编码规格为 %2，“%3”的为 %4。请使用同一个预设和相同的设置重新转换这些文件。</translation>
    </message>
    <message>
        <source>Merge_Differ_Video_Set_Up_Unnamed</source>
        <translation>“%1”的画面编码设置与“%2”的不同。请使用同一个预设和相同的设置重新转换这些文件。</translation>
    </message>
    <message>
        <source>Merge_Differ_Audio_Set_Up_Unnamed</source>
        <translation>“%1”的声音编码设置与“%2”的不同。请使用同一个预设和相同的设置重新转换这些文件。</translation>
    </message>
    <message>
        <source>Fail_Disk_Full</source>
        <translation>输出文件夹所在的磁盘已满。请腾出空间或选择其他输出文件夹，然后重新转换。</translation>
    </message>
    <message>
        <source>Fail_Output_Folder</source>
        <translation>输出文件夹已不存在，或无法在其中写入文件。请选择其他输出文件夹。</translation>
    </message>
    <message>
        <source>Fail_Input_Missing</source>
        <translation>文件已不在添加时的位置：它已被移动、重命名或删除。</translation>
    </message>
    <message>
        <source>Fail_Input_Unreadable</source>
        <translation>无法读取该文件：没有打开它的权限，或读取时出错。</translation>
    </message>
    <message>
        <source>Fail_Input_Damaged</source>
        <translation>该文件已损坏，或不是转换器能读取的视频或音频文件。</translation>
    </message>
    <message>
        <source>Fail_Target_Settings</source>
        <translation>无法用此文件生成所选的目标格式。请检查预设的编码、画面尺寸、帧率和码率。</translation>
    </message>
    <message>
        <source>Fail_Edits</source>
        <translation>无法应用此文件的编辑：字幕、水印、裁剪、剪切或旋转。</translation>
    </message>
    <message>
        <source>Fail_Clips_Differ</source>
        <translation>这些部分必须重新转换才能合并。</translation>
    </message>
    <message>
        <source>Fail_Cancelled</source>
        <translation>转换已取消。</translation>
    </message>
    <message>
        <source>Fail_Nothing_Left</source>
        <translation>剪去所选片段后，文件没有剩余内容。</translation>
    </message>
    <message>
        <source>Fail_No_Sound</source>
        <translation>此文件没有声音，而所选的目标格式只能保存声音。请为此文件选择一种视频格式。</translation>
    </message>
    <message>
        <source>Fail_Channels</source>
        <translation>此文件的声音声道过多（超过 28 个），无法确定各声道的位置，因此不能混合为所选格式的声道。</translation>
    </message>
    <message>
        <source>Fail_Output_Taken</source>
        <translation>输出文件夹中已有同名的文件、文件夹或链接。请将其改名或移走，或选择其他输出文件夹。</translation>
    </message>
    <message>
        <source>Fail_Path_Too_Long</source>
        <translation>文件或其输出的路径超出了系统允许的长度。请缩短文件名，或使用路径较短的文件夹。</translation>
    </message>
    <message>
        <source>Fail_Frame_Size</source>
        <translation>此文件的画面太大，所选格式无法保存。请选择较小的画面尺寸或其他格式。</translation>
    </message>
    <message>
        <source>Fail_Short_Output</source>
        <translation>只写出了所需 %2 秒中的 %1 秒：文件提前结束或已损坏。已写出的部分保留在输出文件夹中。</translation>
    </message>
    <message>
        <source>Fail_Other</source>
        <translation>转换失败，无法确定更具体的原因。</translation>
    </message>
    <message>
        <source>tool_subtitleItemTitle</source>
        <translation>字幕</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Start time:</source>
        <translation>开始时间:</translation>
    </message>
    <message>
        <source>End time:</source>
        <translation>结束时间:</translation>
    </message>
    <message>
        <source>Preference:</source>
        <translation>选项:</translation>
    </message>
    <message>
        <source>Keep the selected section</source>
        <translation>保留所选片段</translation>
    </message>
    <message>
        <source>Delete the selected section</source>
        <translation>删除所选片段</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Original Size:</source>
        <translation>原始尺寸：</translation>
    </message>
    <message>
        <source>Crop Area Size:</source>
        <translation>裁剪区域尺寸：</translation>
    </message>
    <message>
        <source>Keep Aspect Ratio</source>
        <translation>保持宽高比</translation>
    </message>
    <message>
        <source>Position Of Crop Area:</source>
        <translation>裁剪区域位置：</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>上：</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>左：</translation>
    </message>
    <message>
        <source>watermark</source>
        <translation>水印</translation>
    </message>
    <message>
        <source>Rotate will reset all other settings:  Crop, Effect, Wartermark and Subtitle</source>
        <translation>旋转会重置裁剪、水印和字幕；特效和画面调节保持不变。</translation>
    </message>
    <message>
        <source>音频暂无此功能</source>
        <translation>音频暂无此功能</translation>
    </message>
    <message>
        <source>Trim_Range_Invalid</source>
        <translation>结束时间必须晚于开始时间。未做任何更改。</translation>
    </message>
    <message>
        <source>Trim_Range_Empty</source>
        <translation>删除这一段后文件将不剩任何内容。未做任何更改。</translation>
    </message>
    <message>
        <source>Trim_Range_Not_Kept</source>
        <translation>“%1”的结束时间不晚于开始时间，已保留其原来的时间段，其他编辑已保存。</translation>
    </message>
    <message>
        <source>Trim_Range_Empty_Not_Kept</source>
        <translation>删除“%1”的这一段后将不剩任何内容，已保留其原来的时间段，其他编辑已保存。</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>音量：</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>亮度：</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>对比度：</translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation>饱和度：</translation>
    </message>
    <message>
        <source>Apply To All Videos</source>
        <translation>应用到所有视频</translation>
    </message>
    <message>
        <source>Subtitle:</source>
        <translation>字幕：</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>字体：</translation>
    </message>
    <message>
        <source>No subtitle</source>
        <translation>无字幕</translation>
    </message>
    <message>
        <source>Load other subtitle</source>
        <translation>加载其他字幕</translation>
    </message>
    <message>
        <source>Set Font</source>
        <translation>设置字体</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Please select the subtitle file</source>
        <translation>请选择字幕文件</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Subtitle_File_Unreadable</source>
        <translation>所选文件无法作为字幕打开，未做任何更改。</translation>
    </message>
    <message>
        <source>Subtitle_Path_Too_Long</source>
        <translation>文件路径过长，无法使用。未做任何更改。</translation>
    </message>
</context>
</TS>
